/*
 * Works the announcement buttons of the panel with a speech engine that only records, and checks
 * three things against each other: what was spoken, which sound commands were sent and which row
 * the board shows. Most tests write a fare file and an announcement file for a route, reset to it
 * on the keypad and then click through the entries. The files must exist before the reset, which
 * loads them. The last test runs the same path with no engine at all.
 */
#include "tests/operation/ui/PanelFixture.h"

#include "tests/ImeCommit.h"
#include "tests/WhenModalOpens.h"

#include "operation/ui/ColouredButton.h"
#include "platform/AppInfo.h"
#include "platform/Cp932.h"
#include "platform/ui/PanelLook.h"
#include "platform/ui/VoiceDialogPrompt.h"
#include "platform/ui/VoiceSettingsDialog.h"
#include "sound/mdlM_Tape.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Route 12: ten stops and four announcements, the second and fourth of which
// also step the board.
const QString kTape12 = QStringLiteral("\"ご乗車ありがとうございます。\",0,0\r\n"
                                       "次は、停留所2です。,1,1\r\n"
                                       "\"お降りの方は、お知らせください。\",0,0\r\n"
                                       "次は、停留所3です。,1,2\r\n");

class TapePanelTest : public PanelFixture
{
protected:
    // The engine belongs to the program; the fixture's `speech` only points to it and becomes null
    // when the engine is released.
    TapePanelTest() : PanelFixture(true) {}

    // Both logs are emptied after the reset, so its own sounds do not count. `spoken` is left
    // alone: a test that compares the whole list also proves that the reset speaks nothing.
    void resetRoute12()
    {
        routes.write(QStringLiteral("12"), 10);
        writeTape(QStringLiteral("12"), kTape12);
        resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
        speech->log.clear();
        mediaLayer().clearCommands();
    }

    QList<QPushButton *> tapeButtons() const
    {
        return {panel->cmdTapeBack(), panel->cmdTapeNext(), panel->cmdTapeStop(), panel->cmdTapeSet()};
    }

    // The name a sound channel has in the recorded commands: the program's base name followed by
    // the channel, such as S3.
    QString alias(const char *channel) const { return exeBaseName() + QLatin1String(channel); }
};

// No route has been entered yet: the engine alone opens the group, while the four buttons need an
// announcement file.
TEST_F(TapePanelTest, WithSpeechTheGroupOpensAndItsButtonsWaitForAFile)
{
    ASSERT_NE(speech, nullptr);
    QGroupBox *group = panel->grpM_Tape();
    EXPECT_TRUE(group->isEnabled());
    EXPECT_EQ(group->title(), QStringLiteral("音合使用可"));
    EXPECT_EQ(group->geometry(), PanelLook::rectFromTwips(2085, 1260, 1290, 1275));
    const struct { QPushButton *button; const char *caption; QRect rect; bool green; } expected[] = {
        {panel->cmdTapeBack(), "戻し", PanelLook::rectFromTwips(75, 225, 585, 690), true},
        {panel->cmdTapeNext(), "送り", PanelLook::rectFromTwips(660, 225, 570, 690), true},
        {panel->cmdTapeStop(), "■", PanelLook::rectFromTwips(75, 930, 585, 300), false},
        {panel->cmdTapeSet(), "調整", PanelLook::rectFromTwips(660, 930, 570, 300), false},
    };
    for (const auto &e : expected) {
        EXPECT_EQ(e.button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.button->parentWidget(), group);
        EXPECT_EQ(e.button->geometry(), e.rect) << e.caption;
        EXPECT_FALSE(e.button->isEnabled()) << e.caption;
        // The cast is checked both ways, so a plain button that turned into a coloured one fails
        // too.
        auto *coloured = qobject_cast<ColouredButton *>(e.button);
        EXPECT_EQ(coloured != nullptr, e.green) << e.caption;
        if (coloured) {
            EXPECT_EQ(coloured->face(), QColor(0x00, 0xC0, 0x00));
        }
    }
}

// The first entry has the flags 0,0 and leaves the board on row 1; the second has 1,1 and moves it
// to row 2.
TEST_F(TapePanelTest, NextSpeaksAndStepsWhereTheEntrySays)
{
    resetRoute12();
    for (QPushButton *button : tapeButtons())
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    click(panel->cmdTapeNext());
    EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("ご乗車ありがとうございます。")});
    EXPECT_EQ(shownRow(), 1); // no step flag
    // The fixed pre-announcement sound (the default) in S3, synchronous.
    EXPECT_EQ(mediaLayer().commands().filter(alias("S3")),
              (QStringList{QStringLiteral("close ") + alias("S3"),
                           QStringLiteral("open \"%1\" type waveaudio alias %2 wait").arg(soundFile(3), alias("S3")),
                           QStringLiteral("play %1 from 0 wait").arg(alias("S3"))}));

    mediaLayer().clearCommands();
    click(panel->cmdTapeNext());
    EXPECT_EQ(speech->spoken.last(), QStringLiteral("次は、停留所2です。"));
    EXPECT_EQ(shownRow(), 2);
    EXPECT_EQ(fare(1), RouteFolder::fare(2, 1));
    EXPECT_TRUE(stripShows(RouteFolder::stopName(2)));
    // The announcement sound first, then the stepping sound in S2.
    const QStringList commands = mediaLayer().commands();
    // indexOf gives -1 for a missing command. The ASSERT catches that for the announcement, and
    // the comparison after it catches it for the stepping sound.
    const auto announced = commands.indexOf(QStringLiteral("play %1 from 0 wait").arg(alias("S3")));
    const auto stepped = commands.indexOf(
        QStringLiteral("open \"%1\" type waveaudio alias %2 wait").arg(soundFile(7), alias("S2")));
    ASSERT_GE(announced, 0);
    EXPECT_GT(stepped, announced);
}

// The row after each click, starting from 1: back 1, next 2, 2, 3, then 4 past the end, back 4, 3.
// The first click back already puts the index on entry 1, so the next one speaks entry 2.
TEST_F(TapePanelTest, BackAndTheEndsOfTheList)
{
    resetRoute12();
    click(panel->cmdTapeBack()); // before the first entry: nothing, index 1
    EXPECT_TRUE(speech->spoken.isEmpty());
    EXPECT_EQ(program->tape().TapeIndex(), 1);
    for (int i = 0; i < 3; ++i)
        click(panel->cmdTapeNext()); // entries 2, 3 and 4; 2 and 4 step
    ASSERT_EQ(shownRow(), 3);
    click(panel->cmdTapeNext()); // past the end: silent, but entry 4 steps again
    EXPECT_EQ(speech->spoken.size(), 3);
    EXPECT_EQ(shownRow(), 4);
    click(panel->cmdTapeBack()); // onto entry 3: no step
    EXPECT_EQ(speech->spoken.last(), QStringLiteral("お降りの方は、お知らせください。"));
    EXPECT_EQ(shownRow(), 4);
    click(panel->cmdTapeBack()); // onto entry 2: one stop back
    EXPECT_EQ(shownRow(), 3);
}

// The owner is checked as well, so that the settings dialog belongs to the panel's window.
TEST_F(TapePanelTest, StopAndSettingsGoToTheEngine)
{
    resetRoute12();
    click(panel->cmdTapeNext());
    speech->log.clear();
    click(panel->cmdTapeStop());
    click(panel->cmdTapeSet());
    EXPECT_EQ(speech->log, (QStringList{QStringLiteral("stop"), QStringLiteral("dialog 音声の調節")}));
    EXPECT_EQ(speech->dialogOwner, panel);
}

// A route made by hand names its stops as written; the reading table beside
// its announcements (as an import leaves it) reads them, and 調整 tries a
// name typed into 試す名前 the same way.
TEST_F(TapePanelTest, TheTableBesideTheAnnouncementsReadsTheNamesAndTheNameTried)
{
    // The fixture uses one folder for fares and announcements, so readings.csv lies beside the
    // announcement file. It is written in code page 932 and closed before the reset.
    routes.write(QStringLiteral("12"), 10);
    writeTape(QStringLiteral("12"), QStringLiteral("次は、港南町です。,1,1\r\n次は、母恋です。,1,1\r\n"));
    QFile table(routes.path() + QStringLiteral("/readings.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(Cp932::encode(QStringLiteral("港南町,こうなんちょう\r\n母恋,ぼこい\r\n")));
    table.close();
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    click(panel->cmdTapeNext());
    click(panel->cmdTapeNext());
    // The table gives hiragana, but the engine receives katakana. Only the spoken text changes;
    // the stored entry keeps the name as written.
    EXPECT_EQ(speech->spoken, (QStringList{"次は、コウナンチョウです。", "次は、ボコイです。"}));
    EXPECT_EQ(program->tape().TapeEntries(1).AnnounceText, QStringLiteral("次は、港南町です。"));

    VoiceDialogPrompt prompt;
    // With a prompt set, the engine opens the real settings dialog, where otherwise it just logs
    // the request.
    speech->prompt = &prompt;
    speech->spoken.clear();
    whenModalOpens([](QWidget *modal) {
        auto *dialog = qobject_cast<VoiceSettingsDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        commitText(dialog->trialTextEdit(), QStringLiteral("港南町"));
        click(dialog->auditionButton());
        // Closes the dialog; the click on 調整 returns only after that.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    click(panel->cmdTapeSet());
    EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("コウナンチョウ")});
}

// The first press of the display switch closes the group, and the second opens it again with its
// buttons usable.
TEST_F(TapePanelTest, DisplayClearClosesTheGroupAndRestoresItBySpeech)
{
    resetRoute12();
    click(panel->Check1());
    EXPECT_FALSE(panel->grpM_Tape()->isEnabled());
    click(panel->Check1());
    EXPECT_TRUE(panel->grpM_Tape()->isEnabled());
    EXPECT_TRUE(panel->cmdTapeNext()->isEnabled());
}

// The title still says that speech can be used, because the engine is there and only the file is
// missing. The failed load leaves route 12's list and its position in place: one entry was spoken
// before, so the next is the second.
TEST_F(TapePanelTest, AMissingFileDisablesTheGroupUntilTheDisplayReturns)
{
    resetRoute12();
    click(panel->cmdTapeNext());
    routes.write(QStringLiteral("35"), 5); // a fare file but no announcements
    resetOnKeypad(QStringLiteral("35"), QStringLiteral("1"));
    EXPECT_FALSE(panel->grpM_Tape()->isEnabled());
    EXPECT_EQ(panel->grpM_Tape()->title(), QStringLiteral("音合使用可"));

    click(panel->Check1());
    click(panel->Check1());
    ASSERT_TRUE(panel->grpM_Tape()->isEnabled());
    click(panel->cmdTapeNext()); // route 12's announcements, where they were left
    EXPECT_EQ(speech->spoken.last(), QStringLiteral("次は、停留所2です。"));
}

TEST_F(TapePanelTest, ARouteRefusedForItsFareDataKeepsItsAnnouncements)
{
    resetRoute12();
    writeTape(QStringLiteral("40"), QStringLiteral("四十番です。,0,0\r\n"));
    // Registered before the reset, which waits on the message box until it is answered.
    whenModalOpens([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(QMessageBox::Ok)->click();
    });
    resetOnKeypad(QStringLiteral("40"), QStringLiteral("1"));
    // Route 40 has one announcement but no fare file. Its list has replaced route 12's four
    // entries although the fare data was refused.
    EXPECT_EQ(program->tape().TapeCount(), 1);
    EXPECT_TRUE(panel->grpM_Tape()->isEnabled());
    click(panel->cmdTapeNext());
    EXPECT_EQ(speech->spoken.last(), QStringLiteral("四十番です。"));
}

TEST_F(TapePanelTest, TheExitReleasesTheEngineAfterClosingTheSounds)
{
    resetRoute12();
    click(panel->cmdTapeNext());
    QStringList commandsAtRelease;
    // Copies the commands at the moment of release; a look after close() could not tell whether
    // the sounds were closed before or after the engine went.
    onSpeechRelease = [&] { commandsAtRelease = mediaLayer().commands(); };
    answerYes = true;
    EXPECT_TRUE(panel->close());
    // Null right after close(), so the exit itself released the engine and not the fixture's
    // teardown.
    EXPECT_EQ(speech, nullptr);
    EXPECT_EQ(commandsAtRelease.mid(commandsAtRelease.size() - 4),
              (QStringList{QStringLiteral("close ") + alias("S1"), QStringLiteral("close ") + alias("S2"),
                           QStringLiteral("close ") + alias("S3"), QStringLiteral("close ") + alias("S4")}));
    EXPECT_EQ(programEnds, 1);
}

using TapeWithoutSpeechTest = PanelFixture;

// The fixture's default is no engine. An announcement file is present all the same, so the closed
// group cannot be due to a missing file.
TEST_F(TapeWithoutSpeechTest, TheGroupStaysClosedThroughLoadDisplayClearAndExit)
{
    routes.write(QStringLiteral("12"), 10);
    writeTape(QStringLiteral("12"), kTape12);
    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    // The title differs from the one shown when only the file is missing, so both the state and
    // its reason are checked at each stage.
    const auto closed = [this] {
        EXPECT_FALSE(panel->grpM_Tape()->isEnabled());
        EXPECT_EQ(panel->grpM_Tape()->title(), QStringLiteral("音合使用不可"));
        EXPECT_FALSE(panel->cmdTapeNext()->isEnabled());
    };
    closed();
    click(panel->Check1());
    click(panel->Check1());
    closed();
    answerYes = true;
    EXPECT_TRUE(panel->close());
    // The fixture keeps the program until teardown, so the panel can still be examined after it
    // has closed.
    closed();
    EXPECT_EQ(programEnds, 1);
}

} // namespace
