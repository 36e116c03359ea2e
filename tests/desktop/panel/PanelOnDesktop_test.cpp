#include "tests/desktop/panel/DesktopSessionHolder.h"
#include "tests/desktop/panel/ProgramOnDesktop.h"

#include "tests/FakeClock.h"
#include "tests/sound/FakeSpeechEngine.h"
#include "tests/operation/RouteFolder.h"
#include "tests/desktop/support/XClicker.h"
#include "tests/desktop/support/XWindowReader.h"

#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/OperationState.h"
#include "operation/FareTable.h"
#include "operation/AutoRun.h"
#include "operation/TimetableFile.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/frmCtl.h"
#include "platform/Cp932.h"
#include "platform/CustomColours.h"
#include "platform/ui/Lk3ChooseColor.h"
#include "platform/ui/Lk3FileDlg.h"
#include "platform/ui/Lk3FolderDlg.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPage.h"
#include "settings/ui/PageButton.h"
#include "settings/ui/frmOption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <utime.h>

namespace {

class PanelOnDesktop : public ProgramOnDesktop
{
protected:
    void SetUp() override
    {
        REQUIRE_DESKTOP();
        startProgram(routes.path(), [this](Program &started) { started.panel().setClock(clock); });
    }

    void activatePanel(XClicker &input) { activate(program->panel(), input); }

    // Types one key through the X server and lets the program take it.
    void type(XClicker &input, const char *key)
    {
        input.key(key);
        QTest::qWait(30);
    }

    int shownRow() const { return operationState().CurrentRow + 1; }

    RouteFolder routes;
    FakeClock clock;
};

// A whole route with real keys, under the window manager: entered, reset,
// stepped to the end and back, blanked and shown again.
TEST_F(PanelOnDesktop, RealKeysEnterResetStepAndBlankARoute)
{
    routes.write(QStringLiteral("12"), 4);
    XClicker input(DesktopSessionHolder::session->display().toLocal8Bit().constData());
    ASSERT_TRUE(input.isOpen());
    activatePanel(input);

    for (const char *key : {"k", "1", "2", "s", "1", "r"})
        type(input, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return operationState().RowCount == 4 && program->board().Degit(1)->Value().toInt() == RouteFolder::fare(1, 1); }))
        << "the route was not set from the keys";
    EXPECT_EQ(operationState().RouteNumber, QStringLiteral("12"));
    EXPECT_EQ(program->board().Degit(1)->Value().toInt(), RouteFolder::fare(1, 1));

    for (int i = 0; i < 4; ++i)
        type(input, "Right");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRow() == 4; }));
    EXPECT_EQ(program->board().Degit(1)->Value().toInt(), RouteFolder::fare(4, 1));
    for (int i = 0; i < 4; ++i)
        type(input, "Left");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRow() == 1; }));

    type(input, "Delete");
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->panel().Check1()->isChecked(); }));
    EXPECT_EQ(program->board().Degit(1)->Value().toString(), QString());
    type(input, "Delete");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program->panel().Check1()->isChecked(); }));
    EXPECT_EQ(program->board().Degit(1)->Value().toInt(), RouteFolder::fare(1, 1));
}

// What a failure names a control by: its caption, or its kind.
QString describe(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

// Tab goes round the panel's chain, through the X server; every control the
// focus reaches looks different on the screen from the moment before, when
// it was not focused. A keyboard user sees where Space would press.
TEST_F(PanelOnDesktop, EveryControlTheFocusReachesShowsIt)
{
    // Route 12 set, so that the stepping keys and the announcements' buttons
    // are in the chain too.
    routes.write(QStringLiteral("12"), 4);
    QFile tape(routes.path() + QStringLiteral("/12tp.csv"));
    ASSERT_TRUE(tape.open(QIODevice::WriteOnly));
    tape.write("\"Welcome\",0,0\r\nNext,1,1\r\n");
    tape.close();
    XClicker input(DesktopSessionHolder::session->display().toLocal8Bit().constData());
    ASSERT_TRUE(input.isOpen());
    activatePanel(input);
    frmCtl &panel = program->panel();
    for (const char *key : {"k", "1", "2", "s", "1", "r"})
        type(input, key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.grpM_Tape()->isEnabled() && panel.Command2(1)->isEnabled(); }))
        << "route 12 with its announcements was not set";
    panel.CommandButton1(7)->setFocus(Qt::TabFocusReason);
    const XWindowReader screen(DesktopSessionHolder::session->connection());
    QWidget *first = panel.focusWidget();
    ASSERT_NE(first, nullptr) << "no control has the focus at start";
    const auto shown = [&] {
        QTest::qWait(150); // the repaint reaches the server
        return screen.screenImage(panel.geometry());
    };
    QImage before = shown();
    QList<QWidget *> visited;
    QStringList unseen;
    while (visited.size() < 60) {
        QWidget *was = panel.focusWidget();
        input.key("Tab");
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.focusWidget() != was; }))
            << "Tab left the focus on " << describe(was).toStdString();
        QWidget *now = panel.focusWidget();
        const QImage after = shown();
        const QRect place(now->mapTo(&panel, QPoint(0, 0)), now->size());
        if (after.copy(place) == before.copy(place))
            unseen << describe(now);
        visited << now;
        before = after;
        if (now == first)
            break;
    }
    ASSERT_EQ(visited.last(), first) << "Tab did not come round to where it started";
    // The twelve keys, the two stepping keys and the green ones at least.
    EXPECT_GE(visited.size(), 16);
    for (int i = 0; i <= 11; ++i)
        EXPECT_TRUE(visited.contains(panel.CommandButton1(i))) << i;
    for (QWidget *key : {static_cast<QWidget *>(panel.Command2(0)), static_cast<QWidget *>(panel.Command2(1)),
                         static_cast<QWidget *>(panel.cmdTapeBack()), static_cast<QWidget *>(panel.cmdTapeNext())})
        EXPECT_TRUE(visited.contains(key)) << describe(key).toStdString();
    EXPECT_TRUE(unseen.isEmpty()) << "the focus does not show on: " << unseen.join(QStringLiteral(", ")).toStdString();
}

// What the X server shows of the window.
QImage shownOnScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Opens the options dialog with 設定... and brings each page to the front
// with its button, through the X server; what the screen shows of each,
// empty when the dialog did not open. OK closes it.
QList<QImage> pagesAsOpened(XClicker &input, frmCtl &panel, QStringList &faults)
{
    QList<QImage> pages;
    // Inside the dialog's own event loop, once it is up.
    QTimer whenOpen;
    whenOpen.setInterval(20);
    QObject::connect(&whenOpen, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<frmOption *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        whenOpen.stop();
        if (!QTest::qWaitForWindowActive(dialog))
            faults << QStringLiteral("the dialog did not become the active window");
        for (int page = 0; page < frmOption::PageCount; ++page) {
            input.clickAt(XClicker::centreOf(*dialog->Option1(page)));
            if (!QTest::qWaitFor([&] { return dialog->Frame1(page)->isVisible(); }))
                faults << QStringLiteral("page %1 did not come to the front").arg(page);
            // Long enough for the page's repaint to reach the server.
            QTest::qWait(200);
            pages << shownOnScreen(*dialog);
        }
        input.clickAt(XClicker::centreOf(*dialog->Command4()));
    });
    whenOpen.start();
    input.clickAt(XClicker::centreOf(*panel.Command4()));
    if (!QTest::qWaitFor([&] { return pages.size() == frmOption::PageCount && !QApplication::activeModalWidget(); },
                         10000))
        faults << QStringLiteral("the dialog did not open and close");
    return pages;
}

frmOption *optionDialogMade()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<frmOption *>(window))
            return dialog;
    return nullptr;
}

// The options dialog is made and painted unseen a second after the start.
// Opened after that, under the window manager, each of its pages shows
// exactly what a dialog made when 設定... is first clicked shows, with a
// folder chosen after it was painted ahead in its box.
TEST_F(PanelOnDesktop, TheOptionsDialogMadeAheadOpensAsOneMadeOnTheClick)
{
    XClicker input(DesktopSessionHolder::session->display().toLocal8Bit().constData());
    ASSERT_TRUE(input.isOpen());
    // A text cursor that does not blink: two pictures of one page agree.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    const QString chosenLater = QStringLiteral("/運賃/後から選んだ");
    QStringList faults;

    ASSERT_EQ(optionDialogMade(), nullptr) << "made ahead already";
    options().setText(Option::FareFolder, chosenLater);
    const QList<QImage> madeOnTheClick = pagesAsOpened(input, program->panel(), faults);

    program.reset();
    options().setText(Option::FareFolder, routes.path());
    program = std::make_unique<Program>();
    program->setProgramEnd([] {});
    program->panel().setClock(clock);
    program->startUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->panel()));
    ASSERT_TRUE(QTest::qWaitFor([] { return optionDialogMade() != nullptr; }, 5000)) << "not made ahead";
    QTest::qWait(100);
    options().setText(Option::FareFolder, chosenLater);
    const QList<QImage> madeAhead = pagesAsOpened(input, program->panel(), faults);

    ASSERT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    ASSERT_EQ(madeAhead.size(), madeOnTheClick.size());
    EXPECT_EQ(qobject_cast<QLineEdit *>(optionDialogMade()->binder().control(Option::FareFolder))->text(), chosenLater);
    for (int page = 0; page < madeAhead.size(); ++page)
        EXPECT_TRUE(madeAhead[page] == madeOnTheClick[page]) << "page " << page;
}

// Every text of the dialog's labels and buttons.
QStringList textsOf(const QWidget &dialog)
{
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}

bool hasJapanese(const QStringList &texts)
{
    for (const QString &text : texts) {
        for (QChar c : text) {
            if (c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF)
                return true;
        }
    }
    return false;
}

// What Qt itself puts into the choosers and the exit box, in Japanese under
// LANG=C.UTF-8, as the program starts with it; dates in Japanese too.
TEST_F(PanelOnDesktop, QtsOwnTextsInTheChoosersAndTheExitBoxAreJapanese)
{
    QStringList exitButtons;
    QTimer::singleShot(200, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            for (QAbstractButton *button : box->buttons())
                exitButtons << button->text();
            box->button(QMessageBox::No)->click();
        }
    });
    EXPECT_FALSE(program->panel().close()) << "answered No";
    EXPECT_TRUE(exitButtons.contains(QStringLiteral("はい(&Y)"))) << exitButtons.join(u' ').toStdString();
    EXPECT_TRUE(exitButtons.contains(QStringLiteral("いいえ(&N)"))) << exitButtons.join(u' ').toStdString();

    QStringList fileTexts;
    QTimer::singleShot(300, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            fileTexts = textsOf(*dialog);
            dialog->reject();
        }
    });
    Lk3FileDlg(&program->panel(), 0, {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")}}, QString(),
               QStringLiteral("サウンドの選択"));
    ASSERT_FALSE(fileTexts.isEmpty()) << "the file chooser did not open";
    EXPECT_TRUE(hasJapanese(fileTexts)) << fileTexts.join(u'|').toStdString();
    for (const char *english : {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"})
        EXPECT_FALSE(fileTexts.contains(QLatin1String(english))) << english;

    QStringList colourTexts;
    QTimer::singleShot(300, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (auto *picker = dialog->findChild<QColorDialog *>())
                colourTexts = textsOf(*picker);
            dialog->reject();
        }
    });
    std::int32_t colour = 0x00FF0000;
    CustomColours custom{};
    Lk3ChooseColor(&program->panel(), colour, custom);
    ASSERT_FALSE(colourTexts.isEmpty()) << "the colour picker did not open";
    EXPECT_TRUE(hasJapanese(colourTexts)) << colourTexts.join(u'|').toStdString();
    for (const char *english : {"&Basic colors", "&Custom colors", "&Add to Custom Colors", "Hu&e:"})
        EXPECT_FALSE(colourTexts.contains(QLatin1String(english))) << english;

    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().monthName(4), QStringLiteral("4月"));
}

// The 更新日 column of an open chooser as the user reads it: the text shown
// for `name`, once the chooser has listed its folder; empty when it did not.
QString shownDate(QFileDialog &dialog, const QString &name)
{
    auto *view = dialog.findChild<QTreeView *>();
    if (!view)
        return {};
    QString shown;
    QTest::qWaitFor([&] {
        const QAbstractItemModel *model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row) {
            if (model->index(row, 0, root).data().toString() == name)
                shown = model->index(row, 3, root).data().toString();
        }
        return !shown.isEmpty();
    }, 5000);
    return shown;
}

// Under LANG=C.UTF-8 the choosers' dates are Japanese too, as the program's
// are: 2027/01/03 23:08, not 3 Jan 2027 23:08:49.
TEST_F(PanelOnDesktop, TheChoosersShowDatesInJapanese)
{
    QTemporaryDir folder;
    const QDateTime when(QDate(2027, 1, 3), QTime(23, 8, 49));
    QFile file(folder.filePath(QStringLiteral("chime.wav")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bus")));
    const utimbuf times{when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(folder.filePath(QStringLiteral("bus"))).constData(), &times), 0);
    const QString japanese = QLocale(QLocale::Japanese, QLocale::Japan).toString(when, QLocale::ShortFormat);
    ASSERT_EQ(japanese, QStringLiteral("2027/01/03 23:08"));

    QString fileDate, folderDate;
    QTimer::singleShot(300, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            fileDate = shownDate(*dialog, QStringLiteral("chime.wav"));
            dialog->reject();
        }
    });
    Lk3FileDlg(&program->panel(), 0, {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")}},
               file.fileName(), QStringLiteral("サウンドの選択"));
    EXPECT_EQ(fileDate, japanese);

    QTimer::singleShot(300, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            folderDate = shownDate(*dialog, QStringLiteral("bus"));
            dialog->reject();
        }
    });
    Lk3FolderDlg(&program->panel(), QStringLiteral("運賃データのフォルダ"), folder.path());
    EXPECT_EQ(folderDate, japanese);
}

} // namespace

namespace {

// Route 12's demo timetable as minute-resolution feeds time it: stop 3 is
// reached the very second stop 2 is left.
const char *const kEqualTimesTimetable = "1,,07:00:00\r\n2,07:02:30,07:03:00\r\n3,07:03:00,07:05:20\r\n"
                                         "4,07:08:00,07:08:30\r\n5,07:10:30,07:10:50\r\n6,07:13:00,07:13:20\r\n"
                                         "7,07:15:40,07:16:00\r\n8,07:18:30,07:18:50\r\n9,07:21:00,07:21:20\r\n"
                                         "10,07:24:00,\r\n";

} // namespace

// At ×60 on the real board, with the real timer: every stop shows, in turn,
// by its arrival as the board's own clock cells tell the timetable's time
// (one minute of them is a second at ×60), and none before the bus has left
// the stop before it.
TEST_F(PanelOnDesktop, AtSixtyTimesEveryStopShowsByItsArrivalWhenTimesAreEqual)
{
    routes.write(QStringLiteral("12"), 10);
    QString tape = QStringLiteral("\"ご乗車ありがとうございます。\",0,0\r\n");
    for (int stop = 2; stop <= 10; ++stop)
        tape += QStringLiteral("\"次は、停留所%1です。\",1,1\r\n").arg(stop);
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("/12tp.csv"), Cp932::encode(tape)},
                                      std::pair{QStringLiteral("/12tt.csv"), QByteArray(kEqualTimesTimetable)}}) {
        QFile file(routes.path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    XClicker input(DesktopSessionHolder::session->display().toLocal8Bit().constData());
    ASSERT_TRUE(input.isOpen());
    activatePanel(input);
    for (const char *key : {"k", "1", "2", "s", "1"})
        type(input, key);

    frmCtl &panel = program->panel();
    input.rightClickAt(panelBackground(panel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.panelMenu()->isVisible(); })) << "the panel's menu did not open";
    QAction *autoRun = nullptr;
    for (QAction *action : panel.panelMenu()->actions()) {
        if (action->text() == QStringLiteral("自動運行..."))
            autoRun = action;
    }
    ASSERT_NE(autoRun, nullptr);
    input.clickAt(panel.panelMenu()->mapToGlobal(panel.panelMenu()->actionGeometry(autoRun).center()));
    AutoRunWindow *window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = panel.autoRunWindow())->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    input.clickAt(XClicker::centreOf(*window->speedButton(4))); // ×60
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->run().speed() == 60; }));
    input.clickAt(XClicker::centreOf(*window->startButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->run().state() == AutoRun::State::Running; }))
        << window->statusLabel()->text().toStdString();

    // What the board shows: the stop by its first fare cell, the time by its clock cells.
    Form1 &board = program->board();
    const auto rowShown = [&] { return (board.Degit(1)->Value().toInt() - 1) / 100; };
    const auto clockShown = [&] {
        return board.TimeDegit(0)->Value().toInt() * 60 + board.TimeDegit(1)->Value().toInt();
    };
    QList<std::pair<int, int>> firstShown; // stop, minute of the day
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int row = rowShown();
            if (row >= 1 && (firstShown.isEmpty() || firstShown.last().first != row))
                firstShown.append({row, clockShown()});
            return row == 10 || window->run().state() == AutoRun::State::Stopped;
        },
        60000))
        << "the run did not reach the terminus";
    QStringList seen;
    for (const auto &[row, minute] : firstShown)
        seen << QStringLiteral("%1 at %2:%3").arg(row).arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
    ASSERT_EQ(firstShown.size(), 10) << "a stop skipped or shown twice: " << seen.join(u' ').toStdString();
    const TimetableResult timetable = TimetableFile::parse(kEqualTimesTimetable);
    ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded);
    for (int k = 1; k < 10; ++k) {
        SCOPED_TRACE(seen.join(u' ').toStdString());
        EXPECT_EQ(firstShown[k].first, k + 1);
        EXPECT_LE(firstShown[k].second, timetable.stops[k].arrival / 60) << "stop " << k + 1 << " shown late";
        EXPECT_GE(firstShown[k].second, timetable.stops[k - 1].departure / 60) << "stop " << k + 1 << " shown early";
    }
}
