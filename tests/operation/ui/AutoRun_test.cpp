#include "tests/QtPrinters.h"
#include "tests/operation/ui/PanelFixture.h"

#include "operation/AutoRun.h"
#include "operation/TimetableFile.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/PanelKeys.h"
#include "board/ui/LcdBoard.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>

#include <functional>

#include <sys/stat.h>

namespace {

// Route 7: five stops timed from 07:00 to 07:15, the third left at once.
const QString kTimetable7 = QStringLiteral("# 系統7\r\n"
                                           "1,,07:00:00\r\n"
                                           "2,07:03:00,07:03:30\r\n"
                                           "3,07:06:00,07:06:00\r\n"
                                           "4,07:10:00,07:10:20\r\n"
                                           "5,07:15:00,\r\n");

// As the import writes it: a greeting, then each next stop, stepping the board.
const QString kSteppingTape7 = QStringLiteral("\"ご乗車ありがとうございます。\",0,0\r\n"
                                              "\"次は、停留所2です。\",1,1\r\n"
                                              "\"次は、停留所3です。\",1,1\r\n"
                                              "\"次は、停留所4です。\",1,2\r\n"
                                              "\"次は、終点、停留所5です。\",1,3\r\n");

// Announcements that leave the stepping to the arrivals.
const QString kPlainTape7 = QStringLiteral("\"次は、停留所2です。\",0,1\r\n"
                                           "\"次は、停留所3です。\",0,1\r\n"
                                           "\"次は、停留所4です。\",0,2\r\n"
                                           "\"次は、終点、停留所5です。\",0,3\r\n");

// The timers of the program's windows and of everything they own that come
// round every second or sooner: a look at the time while nothing changes.
QStringList timersOfASecondOrLess()
{
    QStringList found;
    QSet<QObject *> seen;
    const auto look = [&](QObject *object) {
        if (seen.contains(object))
            return;
        seen.insert(object);
        for (const auto &timer : QAbstractEventDispatcher::instance()->registeredTimers(object)) {
            if (timer.interval <= 1000)
                found << QStringLiteral("%1 of %2, every %3 ms")
                             .arg(object->metaObject()->className(),
                                  object->parent() ? object->parent()->metaObject()->className() : "nothing")
                             .arg(timer.interval);
        }
    };
    for (QWidget *widget : QApplication::allWidgets()) {
        look(widget);
        for (QObject *child : widget->findChildren<QObject *>())
            look(child);
    }
    return found;
}

class AutoRunTest : public PanelFixture
{
protected:
    AutoRunTest() : PanelFixture(true)
    {
        wakeTimer.afterWake = [this] { note(); };
    }

    void writeTimetable(const QString &fileNumber, const QString &text) const
    {
        QFile file(routes.path() + QStringLiteral("/") + fileNumber + QStringLiteral("tt.csv"));
        file.open(QIODevice::WriteOnly);
        file.write(Cp932::encode(text));
    }

    // Route 7 entered on the keypad (not reset: the run does that) and the
    // run's window opened from the panel's menu.
    void prepareRoute7(const QString &tape)
    {
        routes.write(QStringLiteral("7"), 5);
        writeTape(QStringLiteral("7"), tape);
        writeTimetable(QStringLiteral("7"), kTimetable7);
        pressKeys({10, 7, 11, 1});
        openWindow();
    }

    void openWindow()
    {
        for (QAction *action : panel->panelMenu()->actions()) {
            if (action->text() == QStringLiteral("自動運行..."))
                action->trigger();
        }
        window = panel->autoRunWindow();
        ASSERT_TRUE(window->isVisible());
    }

    void chooseSpeed(int speed)
    {
        const auto at = std::find(AutoRun::Speeds.begin(), AutoRun::Speeds.end(), speed) - AutoRun::Speeds.begin();
        click(window->speedButton(static_cast<int>(at)));
    }

    void start()
    {
        click(window->startButton());
        note();
    }

    // What changed since the last look, stamped with the real time passed
    // and the timetable's time: the announcements spoken, then the row shown.
    void note()
    {
        const QString stamp = QStringLiteral("%1ms %2 ").arg(wakeTimer.now).arg(
            TimetableFile::timeText(static_cast<std::int32_t>(window->run().timetableMs() / 1000)));
        for (qsizetype i = m_spoken; i < speech->spoken.size(); ++i)
            log << stamp + speech->spoken[i];
        m_spoken = speech->spoken.size();
        if (shownRow() != m_row && operationState().RowCount > 0)
            log << stamp + QStringLiteral("row %1").arg(shownRow());
        m_row = shownRow();
    }

    AutoRun::State state() const { return window->run().state(); }
    int hours() const { return board->TimeDegit(0)->Value().toInt(); }
    int minutes() const { return board->TimeDegit(1)->Value().toInt(); }

    AutoRunWindow *window = nullptr;
    QStringList log;

private:
    qsizetype m_spoken = 0;
    int m_row = 1;
};

QStringList &warningsSeen()
{
    static QStringList seen;
    return seen;
}

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warningsSeen() << message;
}

// The automatic run's window is a window of the panel's own: when the entry
// frames switch, the panel's tab chain is made again of the panel's controls
// alone, without a word from Qt about widgets of another window.
TEST_F(AutoRunTest, WithTheWindowOpenTheEntryFramesSwitchAndTabStaysOnThePanel)
{
    openWindow();
    warningsSeen().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    QTest::mouseDClick(panel->Frame1(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(panel->shownEntryFrameMode(), 1);
    QTest::mouseDClick(panel->Frame1(0), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(panel->shownEntryFrameMode(), 0);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warningsSeen().filter(QStringLiteral("setTabOrder")).isEmpty()) << warningsSeen().join('\n').toStdString();
    ASSERT_TRUE(window->isVisible());
}

TEST_F(AutoRunTest, AtSixtyTimesTheAnnouncementsStepTheBoardAfterEachDeparture)
{
    prepareRoute7(kSteppingTape7);
    chooseSpeed(60);
    const int stepSounds = playsOf(7).size();
    start();
    EXPECT_EQ(state(), AutoRun::State::Running);
    EXPECT_TRUE(sleeps.contains(OperationDriver::LampTestMs)); // the panel's own reset ran
    wakeTimer.advance(20 * 60 * 1000);

    // The greeting 8 s before leaving, each next stop 10 s after leaving;
    // the board steps with it, so each arrival finds it there already. At
    // ×60 a timetable second is 1000/60 ms, rounded up to the next ms.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("0ms 06:59:52 ご乗車ありがとうございます。"),
                       QStringLiteral("300ms 07:00:10 次は、停留所2です。"),
                       QStringLiteral("300ms 07:00:10 row 2"),
                       QStringLiteral("3800ms 07:03:40 次は、停留所3です。"),
                       QStringLiteral("3800ms 07:03:40 row 3"),
                       QStringLiteral("6300ms 07:06:10 次は、停留所4です。"),
                       QStringLiteral("6300ms 07:06:10 row 4"),
                       QStringLiteral("10634ms 07:10:30 次は、終点、停留所5です。"),
                       QStringLiteral("10634ms 07:10:30 row 5"),
                   }))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(playsOf(7).size() - stepSounds, 4); // the stepping sound opened once a step
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("終点に着きました。"));
    EXPECT_TRUE(window->startButton()->isEnabled());
    EXPECT_FALSE(wakeTimer.dueAt.has_value()); // nothing left waiting
}

// What the run did, by the timetable's time alone: the same at any speed.
// The reset's return to the first stop, after the run before, is no step of
// the ride.
QStringList withoutRealTime(const QStringList &log)
{
    QStringList out;
    for (const QString &line : log) {
        if (!line.endsWith(QStringLiteral(" row 1")))
            out << line.mid(line.indexOf(u' ') + 1);
    }
    return out;
}

// Feeds time their stops to the minute, so a stop is often reached the very
// second the one before is left, or left the second it is reached. At any
// speed each announcement must name the stop the board then shows, and no
// stop may be skipped.
TEST_F(AutoRunTest, EveryStopIsShownWithItsAnnouncementWhateverTheTimetablesTimes)
{
    struct Row
    {
        const char *what;
        const char *timetable;
        QStringList happened; // timetable time, what was spoken or the row shown
    } const rows[] = {
        {"a stop reached as the one before is left",
         "1,,07:00:00\n2,07:02:30,07:03:00\n3,07:03:00,07:05:20\n4,07:07:00,07:07:30\n5,07:09:00,\n",
         {"06:59:52 ご乗車ありがとうございます。", "07:00:10 次は、停留所2です。", "07:00:10 row 2",
          "07:03:00 次は、停留所3です。", "07:03:00 row 3", "07:05:30 次は、停留所4です。", "07:05:30 row 4",
          "07:07:40 次は、終点、停留所5です。", "07:07:40 row 5"}},
        {"no dwell anywhere", "1,,07:00:00\n2,07:02:00,07:02:00\n3,07:04:00,07:04:00\n4,07:06:00,07:06:00\n5,07:08:00,\n",
         {"06:59:52 ご乗車ありがとうございます。", "07:00:10 次は、停留所2です。", "07:00:10 row 2",
          "07:02:10 次は、停留所3です。", "07:02:10 row 3", "07:04:10 次は、停留所4です。", "07:04:10 row 4",
          "07:06:10 次は、終点、停留所5です。", "07:06:10 row 5"}},
        {"several stops in one minute",
         "1,,07:00:00\n2,07:00:15,07:00:15\n3,07:00:15,07:00:30\n4,07:00:30,07:00:40\n5,07:00:50,\n",
         {"06:59:52 ご乗車ありがとうございます。", "07:00:10 次は、停留所2です。", "07:00:10 row 2",
          "07:00:15 次は、停留所3です。", "07:00:15 row 3", "07:00:30 次は、停留所4です。", "07:00:30 row 4",
          "07:00:50 次は、終点、停留所5です。", "07:00:50 row 5"}},
        {"the first stop without arrival, the second reached as it is left",
         "1,,07:00:00\n2,07:00:00,07:01:00\n3,07:02:00,07:02:00\n4,07:03:00,07:03:00\n5,07:04:00,\n",
         {"06:59:52 ご乗車ありがとうございます。", "07:00:00 次は、停留所2です。", "07:00:00 row 2",
          "07:01:10 次は、停留所3です。", "07:01:10 row 3", "07:02:10 次は、停留所4です。", "07:02:10 row 4",
          "07:03:10 次は、終点、停留所5です。", "07:03:10 row 5"}},
    };
    routes.write(QStringLiteral("7"), 5);
    writeTape(QStringLiteral("7"), kSteppingTape7);
    pressKeys({10, 7, 11, 1});
    openWindow();
    for (const Row &row : rows) {
        for (const int speed : {1, 60}) {
            SCOPED_TRACE(std::string(row.what) + " at x" + std::to_string(speed));
            writeTimetable(QStringLiteral("7"), QString::fromUtf8(row.timetable));
            chooseSpeed(speed);
            log.clear();
            start();
            ASSERT_EQ(state(), AutoRun::State::Running) << window->statusLabel()->text().toStdString();
            wakeTimer.advance(12 * 60 * 1000 / speed);
            EXPECT_EQ(withoutRealTime(log), row.happened) << log.join(u'\n').toStdString();
            EXPECT_EQ(state(), AutoRun::State::Stopped);
        }
    }
}

TEST_F(AutoRunTest, AtOneTimesTheBoardStepsAtEachArrivalWhenTheAnnouncementsDoNot)
{
    prepareRoute7(kPlainTape7);
    start(); // ×1 is chosen at first
    EXPECT_EQ(window->run().speed(), 1);
    wakeTimer.advance(16 * 60 * 1000);
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("10000ms 07:00:10 次は、停留所2です。"),
                       QStringLiteral("180000ms 07:03:00 row 2"),
                       QStringLiteral("220000ms 07:03:40 次は、停留所3です。"),
                       QStringLiteral("360000ms 07:06:00 row 3"),
                       QStringLiteral("370000ms 07:06:10 次は、停留所4です。"),
                       QStringLiteral("600000ms 07:10:00 row 4"),
                       QStringLiteral("630000ms 07:10:30 次は、終点、停留所5です。"),
                       QStringLiteral("900000ms 07:15:00 row 5"),
                   }))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(state(), AutoRun::State::Stopped);
}

TEST_F(AutoRunTest, TheClockCellsShowTheTimetablesTimeWhileTheRunLasts)
{
    prepareRoute7(kPlainTape7);
    ASSERT_TRUE(board->TimeDegit(0)->isHidden());
    chooseSpeed(10);
    start();
    EXPECT_FALSE(board->TimeDegit(0)->isHidden());
    EXPECT_FALSE(board->TimeDegit(1)->isHidden());
    EXPECT_EQ(hours(), 7);
    EXPECT_EQ(minutes(), 0);
    EXPECT_FALSE(board->Timer1()->isActive()); // the board's own clock would write over it
    wakeTimer.advance(16 * 60 * 1000 / 10); // past 07:15, the terminus
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    EXPECT_TRUE(board->TimeDegit(0)->isHidden());
}

TEST_F(AutoRunTest, TheClockCellsFollowEachMinute)
{
    prepareRoute7(kPlainTape7);
    chooseSpeed(10);
    start();
    wakeTimer.advance(60 * 1000 / 10 * 2 + 1); // two timetable minutes
    EXPECT_EQ(minutes(), 2);
    wakeTimer.advance(60 * 1000 / 10);
    EXPECT_EQ(minutes(), 3);
    EXPECT_EQ(shownRow(), 2); // the arrival at 07:03
}

// Between the departure's announcement and the next stop the run waits on
// one wake, at the next minute of the clock cells, and nothing of the program
// looks at the time meanwhile, whichever board shows.
TEST_F(AutoRunTest, WaitingForTheNextStopTheRunWakesAtTheMinuteAndNothingLooksEachSecond)
{
    struct Row
    {
        const char *name;
        BoardView::Model model;
    };
    const Row rows[] = {
        {"the segment board", BoardView::Model::Led},
        {"the colour LCD board", BoardView::Model::Lcd},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        board->chooseModel(row.model);
        // A minute of its own halfway through: the board's clock wakes 29.75 s on.
        board->lcd()->setTimeSource([] { return QTime(9, 41, 30, 250); });
        prepareRoute7(kSteppingTape7);
        chooseSpeed(1);
        start();
        const std::int64_t waitingAt = 7 * 3600 * 1000 + 30 * 1000; // 07:00:30, on the way to 07:03:00
        wakeTimer.advance(waitingAt - window->run().timetableMs());
        ASSERT_EQ(window->run().timetableMs(), waitingAt);
        ASSERT_EQ(window->run().nextArrival(), 1);
        EXPECT_EQ(minutes(), 0);
        ASSERT_TRUE(wakeTimer.dueAt.has_value());
        EXPECT_EQ(*wakeTimer.dueAt - wakeTimer.now, 30 * 1000) << "07:01:00, when the clock cells change";
        EXPECT_EQ(timersOfASecondOrLess(), QStringList());
        click(window->stopButton());
    }
}

TEST_F(AutoRunTest, PauseHoldsTheTimetableAndResumeGoesOnFromThere)
{
    prepareRoute7(kPlainTape7);
    chooseSpeed(60);
    start();
    wakeTimer.advance(3000); // 07:03:00, the board at stop 2
    ASSERT_EQ(shownRow(), 2);
    click(window->pauseButton());
    EXPECT_EQ(state(), AutoRun::State::Paused);
    EXPECT_EQ(window->pauseButton()->text(), QStringLiteral("再開"));
    EXPECT_FALSE(wakeTimer.dueAt.has_value()); // nothing wakes while paused
    const auto heldAt = window->run().timetableMs();
    wakeTimer.advance(60 * 60 * 1000);
    EXPECT_EQ(window->run().timetableMs(), heldAt);
    EXPECT_EQ(speech->spoken.size(), 1);

    log.clear();
    const std::int64_t resumedAt = wakeTimer.now;
    click(window->pauseButton());
    EXPECT_EQ(state(), AutoRun::State::Running);
    // Faster from here: the next announcement, 07:03:40, comes 40 timetable seconds on.
    chooseSpeed(10);
    wakeTimer.advance(4000);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("%1ms 07:03:40 次は、停留所3です。").arg(resumedAt + 4000));
}

TEST_F(AutoRunTest, AClickOnThePanelPausesTheRunAndIsCarriedOut)
{
    prepareRoute7(kPlainTape7);
    chooseSpeed(60);
    start();
    wakeTimer.advance(3000 + 1);
    ASSERT_EQ(shownRow(), 2);
    click(panel->Command2(0)); // the driver steps back by hand
    EXPECT_EQ(state(), AutoRun::State::Paused);
    EXPECT_EQ(shownRow(), 1);
    EXPECT_TRUE(window->statusLabel()->text().startsWith(QStringLiteral("一時停止中")));
    // The run's own buttons do not pause it.
    click(window->pauseButton());
    EXPECT_EQ(state(), AutoRun::State::Running);
    click(window->speedButton(4)); // ×60 again
    EXPECT_EQ(state(), AutoRun::State::Running);
    // At the next arrival the board is brought to where the bus is.
    wakeTimer.advance(3000);
    EXPECT_EQ(shownRow(), 3);
}

// The driver's hand may step the board and the tape while the run is paused;
// 再開 brings both back to where the timetable is, forward or back.
TEST_F(AutoRunTest, ResumeBringsTheBoardAndTheTapeBackToTheTimetablesStop)
{
    prepareRoute7(kSteppingTape7);
    chooseSpeed(60);
    start();
    wakeTimer.advance(1000); // 07:00:52, on the way to stop 2
    ASSERT_EQ(shownRow(), 2);
    for (int press = 0; press < 3; ++press)
        click(panel->Command2(1)); // データ送り by hand: the first press pauses the run
    ASSERT_EQ(state(), AutoRun::State::Paused);
    ASSERT_EQ(shownRow(), 5);
    click(window->pauseButton()); // 再開
    EXPECT_EQ(state(), AutoRun::State::Running);
    EXPECT_EQ(shownRow(), 2);
    note();
    log.clear();
    wakeTimer.advance(3000); // past 07:03:40
    EXPECT_EQ(withoutRealTime(log), (QStringList{"07:03:40 次は、停留所3です。", "07:03:40 row 3"}))
        << log.join(u'\n').toStdString();

    // Back, and the tape moved on by hand: 送り speaks the next stop and steps.
    click(panel->Command2(0)); // データ戻し
    click(panel->Command2(0));
    click(panel->cmdTapeNext());
    ASSERT_EQ(state(), AutoRun::State::Paused);
    ASSERT_EQ(shownRow(), 2);
    click(window->pauseButton());
    EXPECT_EQ(shownRow(), 3);
    note(); // what the hand spoke is not the run's
    log.clear();
    wakeTimer.advance(10 * 60 * 1000 / 60);
    EXPECT_EQ(withoutRealTime(log), (QStringList{"07:06:10 次は、停留所4です。", "07:06:10 row 4",
                                                 "07:10:30 次は、終点、停留所5です。", "07:10:30 row 5"}))
        << log.join(u'\n').toStdString();
}

// The run's own header and refusals say what the route entered now has.
TEST_F(AutoRunTest, ATimetablePastTheFareDataIsRefusedWithItsLineBeforeTheResetAndTheHeaderFollowsTheRoute)
{
    prepareRoute7(kPlainTape7);
    start();
    click(window->stopButton());
    const QString header7 = window->routeLabel()->text();
    EXPECT_TRUE(header7.startsWith(QStringLiteral("系統 7: 5 停留所、07:00 発"))) << header7.toStdString();

    routes.write(QStringLiteral("8"), 4);
    writeTimetable(QStringLiteral("8"), QStringLiteral("# 系統8\r\n1,,07:00\r\n3,07:05,07:06\r\n5,07:10,\r\n"));
    pressKeys({10, 8, 11, 1});
    const int lampTests = sleeps.count(OperationDriver::LampTestMs);
    const int row = shownRow();
    start();
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    const QString text = window->statusLabel()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("8tt.csv の 4 行目: 停留所の位置 5 が、運賃データの停留所数 4 を超えています。")))
        << text.toStdString();
    EXPECT_EQ(sleeps.count(OperationDriver::LampTestMs), lampTests) << "no reset, no lamp test";
    EXPECT_EQ(shownRow(), row);
    const QString header8 = window->routeLabel()->text();
    EXPECT_FALSE(header8.contains(QStringLiteral("系統 7"))) << header8.toStdString();
    EXPECT_TRUE(header8.contains(QStringLiteral("系統 8"))) << header8.toStdString();

    routes.write(QStringLiteral("9"), 4); // no timetable at all
    pressKeys({10, 9, 11, 1});
    start();
    EXPECT_TRUE(window->routeLabel()->text().contains(QStringLiteral("系統 9")));
}

TEST_F(AutoRunTest, AKeyOfThePanelOrAPressFromTheWebPanelPausesTheRunToo)
{
    prepareRoute7(kPlainTape7);
    chooseSpeed(60);
    start();
    wakeTimer.advance(3000);
    ASSERT_EQ(shownRow(), 2);
    panel->activateWindow();
    QTest::keyClick(panel, Qt::Key_Left); // データ戻し's key
    EXPECT_EQ(state(), AutoRun::State::Paused);
    EXPECT_EQ(shownRow(), 1);

    click(window->pauseButton());
    ASSERT_EQ(state(), AutoRun::State::Running);
    ASSERT_EQ(shownRow(), 2); // brought back to where the bus is
    ASSERT_TRUE(PanelKeys::press(*panel, *panelAction("stepNext"))); // as the web panel presses
    EXPECT_EQ(state(), AutoRun::State::Paused);
    EXPECT_EQ(shownRow(), 3);
}

TEST_F(AutoRunTest, StopEndsTheRunAndGivesTheClockBack)
{
    prepareRoute7(kPlainTape7);
    start();
    wakeTimer.advance(1000);
    click(window->stopButton());
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    EXPECT_FALSE(wakeTimer.dueAt.has_value());
    EXPECT_TRUE(board->TimeDegit(0)->isHidden());
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("停止中"));
    wakeTimer.advance(60 * 60 * 1000);
    EXPECT_EQ(shownRow(), 1);
    EXPECT_TRUE(speech->spoken.isEmpty());
}

TEST_F(AutoRunTest, TheDemoLoopStartsOverAtTheFirstStop)
{
    prepareRoute7(kSteppingTape7);
    chooseSpeed(60);
    click(window->loopBox());
    start();
    wakeTimer.advance(15 * 1000 + 134); // 07:15:00, the terminus
    ASSERT_EQ(shownRow(), 5);
    EXPECT_EQ(state(), AutoRun::State::Running);
    const int lampTests = sleeps.count(OperationDriver::LampTestMs);
    wakeTimer.advance(AutoRun::LoopPauseSeconds * 1000 / 60 + 1);
    EXPECT_EQ(sleeps.count(OperationDriver::LampTestMs), lampTests + 1); // reset again
    EXPECT_EQ(shownRow(), 1);
    EXPECT_EQ(speech->spoken.last(), QStringLiteral("ご乗車ありがとうございます。"));
    wakeTimer.advance(15 * 1000 + 134);
    EXPECT_EQ(shownRow(), 5);
    EXPECT_EQ(speech->spoken.count(QStringLiteral("次は、終点、停留所5です。")), 2);
}

TEST_F(AutoRunTest, TheLoopEndsWhenAnotherRouteHasBeenEnteredMeanwhile)
{
    prepareRoute7(kPlainTape7);
    routes.write(QStringLiteral("8"), 5);
    chooseSpeed(60);
    click(window->loopBox());
    start();
    wakeTimer.advance(15 * 1000 + 134); // the terminus
    ASSERT_EQ(state(), AutoRun::State::Running);
    pressKeys({10, 8}); // pauses the run; route 8 entered
    ASSERT_EQ(state(), AutoRun::State::Paused);
    click(window->pauseButton());
    const int lampTests = sleeps.count(OperationDriver::LampTestMs);
    wakeTimer.advance(AutoRun::LoopPauseSeconds * 1000 / 60 + 1);
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    EXPECT_EQ(sleeps.count(OperationDriver::LampTestMs), lampTests); // no reset onto route 8
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("系統の入力が変わったので、繰り返しを終えました。"));
}

TEST_F(AutoRunTest, ARouteWithoutATimetableIsRefusedBeforeAnythingMoves)
{
    routes.write(QStringLiteral("8"), 5);
    pressKeys({10, 8, 11, 1});
    openWindow();
    start();
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    const QString text = window->statusLabel()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("系統 8 には時刻表がありません"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8tt.csv")));
    EXPECT_FALSE(sleeps.contains(OperationDriver::LampTestMs)); // no reset
    EXPECT_FALSE(wakeTimer.dueAt.has_value());
    EXPECT_TRUE(board->TimeDegit(0)->isHidden());
}

// A timetable that is there but cannot be used says what is wrong with it,
// not that there is none.
TEST_F(AutoRunTest, ATimetableThatCannotBeReadSaysWhy)
{
    routes.write(QStringLiteral("7"), 5);
    pressKeys({10, 7, 11, 1});
    openWindow();
    const QString path = routes.path() + QStringLiteral("/7tt.csv");
    struct Row
    {
        const char *what;
        std::function<void()> make;
        const char *says;
    } const rows[] = {
        {"too large",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(TimetableFile::MaxBytes + 1, '#'));
         },
         "256 KB を超えています"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, "通常のファイルではありません"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "通常のファイルではありません"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(path);
        QDir().rmdir(path);
        row.make();
        start();
        EXPECT_EQ(state(), AutoRun::State::Stopped);
        const QString text = window->statusLabel()->text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("時刻表 ") + path + QStringLiteral(" を使えません: ") + QString::fromUtf8(row.says)))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("時刻表がありません"))) << text.toStdString();
        EXPECT_FALSE(sleeps.contains(OperationDriver::LampTestMs)); // nothing moved
    }
    QDir().rmdir(path);
}

TEST_F(AutoRunTest, ABrokenTimetableOrOneBeyondTheFareDataIsRefused)
{
    routes.write(QStringLiteral("7"), 4);
    pressKeys({10, 7, 11, 1});
    openWindow();
    writeTimetable(QStringLiteral("7"), QStringLiteral("1,07:00,07:00\r\n2,06:59,07:00\r\n"));
    start();
    EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("の 2 行目: 着が前の停留所の発より前です")))
        << window->statusLabel()->text().toStdString();
    EXPECT_FALSE(sleeps.contains(OperationDriver::LampTestMs));

    writeTimetable(QStringLiteral("7"), kTimetable7); // five stops on a route of four
    start();
    EXPECT_EQ(state(), AutoRun::State::Stopped);
    EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("停留所数 4 を超えています")))
        << window->statusLabel()->text().toStdString();
}

} // namespace
