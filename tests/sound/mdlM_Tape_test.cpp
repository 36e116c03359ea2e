/*
 * Presses the buttons of mdlM_Tape over a fake speech engine and a recording host, and checks what
 * is spoken, played, stepped and prepared. The fixture writes announcement files into a temporary
 * folder; a test creates the speech, loads a route and then presses. Results are read from the
 * engine's log, spoken and prepared lists, from the host's sounds, steps and enabled states, and
 * from the tape's own index and entries. These records pile up, so tests clear them after the
 * setup and judge only the presses that follow.
 */
#include "tests/QtPrinters.h"
#include "tests/sound/FakeSpeechEngine.h"
#include "tests/sound/RecordingTapeHost.h"

#include "platform/Cp932.h"
#include "settings/OptionValues.h"
#include "sound/mdlM_Tape.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

inline void PrintTo(const RecordingTapeHost::Sound &s, std::ostream *os)
{
    *os << s.file.toStdString() << " in " << s.channel.toStdString() << " wait " << s.waitFlag;
}

// A tape over a fake engine and a recording panel, with a tape folder to
// write announcement files into and each announcement sound named after
// its option.
class TapeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The slash at the end is needed because file names are simply appended to the folder.
        folder = dir.path() + u'/';
        options.setText(Option::TapeSound, QStringLiteral("fixed.wav"));
        options.setText(Option::TapeSound1, QStringLiteral("flag1.wav"));
        options.setText(Option::TapeSound2, QStringLiteral("flag2.wav"));
        options.setText(Option::TapeSound3, QStringLiteral("flag3.wav"));
    }

    // Nothing is made until the tape calls the factory. The tape then owns the engine, while the
    // fixture keeps a plain pointer, taken before the move, to look into it. The release callback
    // sets that pointer back to null, so a test can see that the engine is gone.
    mdlM_Tape::EngineFactory fakeEngine()
    {
        return [this] {
            auto made = std::make_unique<FakeSpeechEngine>();
            engine = made.get();
            made->onRelease = [this] { engine = nullptr; };
            return std::unique_ptr<SpeechEngine>(std::move(made));
        };
    }

    void writeTape(const QString &route, const char *utf8) { writeFile(route + QStringLiteral("tp.csv"), utf8); }

    // The text is stored in code page 932, and the file is flushed and closed when it goes out of
    // scope, before any load. The assertion returns from this helper only, not from the test that
    // called it.
    void writeFile(const QString &name, const char *utf8)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp932::encode(QString::fromUtf8(utf8)));
    }

    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Speech available and route 12 loaded: five announcements, the
    // second and the last with the step flag.
    void startWithRoute12()
    {
        tape.CreateSpeech();
        // The sound flags run from 0 to 4, so they take in the three that have a sound and one
        // value on either side.
        writeTape(QStringLiteral("12"), "一,0,0\r\n二,1,1\r\n三,0,2\r\n四,0,3\r\n五,1,4\r\n");
        tape.LoadTape(folder, QStringLiteral("12"));
        ASSERT_EQ(tape.TapeCount(), 5);
        // Only the log is cleared. What the load prepared stays in the engine's prepared list, so
        // tests that check that list clear it themselves.
        engine->log.clear();
    }

    QTemporaryDir dir;
    QString folder;
    RecordingTapeHost host;
    OptionValues options;
    // Null until the factory has run, and null again after a release.
    FakeSpeechEngine *engine = nullptr;
    // Has to stay the last member. Members are destroyed in reverse order, so the tape and its
    // engine go first, while the host, the options and the engine pointer that the release
    // callback writes to still exist.
    mdlM_Tape tape{host, options, fakeEngine()};
};

TEST_F(TapeTest, CreatingTheEngineEnablesTheGroupButNotItsButtons)
{
    tape.CreateSpeech();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(tape.SpeechAvailable());
    EXPECT_TRUE(host.groupEnabled);
    EXPECT_EQ(host.caption, QStringLiteral("音合使用可"));
    EXPECT_FALSE(host.buttonsEnabled);
}

TEST_F(TapeTest, WithoutAnEngineTheGroupStaysDisabledThroughLoadAndRelease)
{
    tape.setEngineFactory([] { return nullptr; });
    host.groupEnabled = true; // CreateSpeech must disable it itself
    tape.CreateSpeech();
    EXPECT_FALSE(tape.SpeechAvailable());
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_EQ(host.caption, QStringLiteral("音合使用不可"));

    writeTape(QStringLiteral("12"), "一,1,0\r\n");
    tape.LoadTape(folder, QStringLiteral("12"));
    EXPECT_EQ(tape.TapeCount(), 1); // read, but nothing to speak it with
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_FALSE(host.buttonsEnabled);
    tape.cmdTapeNext_Click(); // a stray press speaks nothing, and the step check still holds
    EXPECT_EQ(host.steps, QList<int>{1});
    // Releasing without an engine must work too and leaves the caption as it was.
    tape.ReleaseSpeech();
    EXPECT_FALSE(tape.SpeechAvailable());
    EXPECT_EQ(host.caption, QStringLiteral("音合使用不可"));
}

TEST_F(TapeTest, OnVistaThereIsNoEngineAndNoFileIsRead)
{
    host.os = QStringLiteral("Windows Vista");
    tape.CreateSpeech();
    EXPECT_EQ(engine, nullptr);
    EXPECT_FALSE(tape.SpeechAvailable());
    EXPECT_EQ(host.caption, QStringLiteral("音合使用不可"));
    // The file is there, so a count of 0 shows that it was not read. That differs from a factory
    // that gives no engine, where the table is still filled.
    writeTape(QStringLiteral("12"), "一,0,0\r\n");
    tape.LoadTape(folder, QStringLiteral("12"));
    EXPECT_EQ(tape.TapeCount(), 0);
}

TEST_F(TapeTest, ALoadEnablesGroupAndButtonsAndStartsBeforeTheFirstEntry)
{
    startWithRoute12();
    EXPECT_TRUE(host.groupEnabled);
    EXPECT_TRUE(host.buttonsEnabled);
    // Entries are numbered from 1, so 0 means that nothing has been announced yet and the first 送り
    // goes to entry 1.
    EXPECT_EQ(tape.TapeIndex(), 0);
    EXPECT_EQ(tape.TapeEntries(2), (TapeEntry{QStringLiteral("二"), 1, 1}));
    // Outside the table every entry is empty with flags 0.
    for (int outside : {0, 6, -1})
        EXPECT_EQ(tape.TapeEntries(outside), TapeEntry{});
}

// An announcement file from a system that does not tell cases apart.
TEST_F(TapeTest, AFileNamedInUpperCaseIsRead)
{
    tape.CreateSpeech();
    // Written directly, because writeTape would give the file its lower-case ending.
    QFile file(folder + QStringLiteral("35TP.CSV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp932::encode(QStringLiteral("甲,0,0\r\n乙,0,0\r\n")));
    file.close();
    tape.LoadTape(folder, QStringLiteral("35"));
    EXPECT_TRUE(host.groupEnabled);
    EXPECT_EQ(tape.TapeCount(), 2);
    EXPECT_EQ(tape.TapeEntries(2).AnnounceText, QStringLiteral("乙"));
}

TEST_F(TapeTest, AShorterRouteReplacesALongerOne)
{
    startWithRoute12();
    writeTape(QStringLiteral("35"), "甲,0,0\r\n乙,0,0\r\n");
    // Moves the index off 0, so that the 0 checked after the load proves a reset.
    tape.cmdTapeNext_Click();
    tape.LoadTape(folder, QStringLiteral("35"));
    EXPECT_EQ(tape.TapeCount(), 2);
    EXPECT_EQ(tape.TapeIndex(), 0);
    EXPECT_EQ(tape.TapeEntries(1).AnnounceText, QStringLiteral("甲"));
    EXPECT_EQ(tape.TapeEntries(3), TapeEntry{});
}

TEST_F(TapeTest, AMissingFileDisablesTheGroupAndKeepsEntriesAndIndex)
{
    startWithRoute12();
    tape.cmdTapeNext_Click();
    tape.cmdTapeNext_Click();
    // No file was written for route 99, so nothing is read and the old table stays in use.
    tape.LoadTape(folder, QStringLiteral("99"));
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_TRUE(host.buttonsEnabled); // only the group is disabled
    EXPECT_EQ(tape.TapeCount(), 5);
    EXPECT_EQ(tape.TapeIndex(), 2);
    EXPECT_EQ(tape.TapeEntries(5).AnnounceText, QStringLiteral("五"));
}

TEST_F(TapeTest, AMalformedFileKeepsWhatWasReadUpToTheFailure)
{
    startWithRoute12();
    writeTape(QStringLiteral("35"), "甲,0,0\r\n乙,x,0\r\n丙,0,0\r\n");
    tape.LoadTape(folder, QStringLiteral("35"));
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_EQ(tape.TapeCount(), 3);
    // No button was pressed: the failed load itself sets the index to the number of entries read,
    // the failing one included. Here 甲 and 乙 make 2, while the count is 3 for the three lines.
    EXPECT_EQ(tape.TapeIndex(), 2);
    EXPECT_EQ(tape.TapeEntries(1).AnnounceText, QStringLiteral("甲"));
    EXPECT_EQ(tape.TapeEntries(2).AnnounceText, QStringLiteral("乙"));
    EXPECT_EQ(tape.TapeEntries(3), TapeEntry{});
}

TEST_F(TapeTest, AnEmptyFileEmptiesTheTableButLeavesTheIndex)
{
    startWithRoute12();
    tape.cmdTapeNext_Click();
    writeTape(QStringLiteral("35"), "");
    tape.LoadTape(folder, QStringLiteral("35"));
    EXPECT_FALSE(host.groupEnabled);
    EXPECT_EQ(tape.TapeCount(), 0);
    EXPECT_EQ(tape.TapeIndex(), 1);
    engine->log.clear();
    // The index is still 1 but the table has no entries, so the press speaks nothing and brings
    // the index down to the count, 0.
    tape.cmdTapeNext_Click();
    EXPECT_TRUE(engine->log.isEmpty());
    EXPECT_EQ(tape.TapeIndex(), 0);
}

TEST_F(TapeTest, FirstNextSpeaksEntryOneAndBackAtTheStartSpeaksNothing)
{
    startWithRoute12();
    // At index 0 this press moves to 1 without speech or sound. The 送り after it therefore goes on
    // to entry 2, and entry 1 is not heard.
    tape.cmdTapeBack_Click();
    EXPECT_EQ(tape.TapeIndex(), 1);
    EXPECT_TRUE(engine->log.isEmpty());
    EXPECT_TRUE(host.sounds.isEmpty());
    tape.cmdTapeNext_Click();
    EXPECT_EQ(tape.TapeIndex(), 2);
    EXPECT_EQ(engine->spoken, QStringList{QStringLiteral("二")});
}

TEST_F(TapeTest, SpeakingAnEntryStopsFirstAndStopsAgainOnMinusOne)
{
    startWithRoute12();
    tape.cmdTapeNext_Click();
    EXPECT_EQ(engine->log, (QStringList{QStringLiteral("stop"), QStringLiteral("speak 一"), QStringLiteral("status")}));
    engine->log.clear();
    // The status is asked once the engine has taken the text. This value makes the tape stop the
    // engine a second time, after the stop that comes before each announcement.
    engine->statusValue = mdlM_Tape::SpeechFailedStatus;
    tape.cmdTapeNext_Click();
    EXPECT_EQ(engine->log, (QStringList{QStringLiteral("stop"), QStringLiteral("speak 二"), QStringLiteral("status"),
                                        QStringLiteral("stop")}));
}

TEST_F(TapeTest, NextOnTheLastEntrySpeaksNothingButStillSteps)
{
    startWithRoute12();
    for (int i = 0; i < 5; ++i)
        tape.cmdTapeNext_Click();
    ASSERT_EQ(tape.TapeIndex(), 5);
    EXPECT_EQ(host.steps, (QList<int>{1, 1})); // entries 2 and 5
    engine->log.clear();
    host.sounds.clear();
    // The step check runs on the entry the index rests on, even when the press was refused. Entry
    // 5 has its step flag set, so a third 1 is added.
    tape.cmdTapeNext_Click();
    EXPECT_EQ(tape.TapeIndex(), 5);
    EXPECT_TRUE(engine->log.isEmpty());
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_EQ(host.steps, (QList<int>{1, 1, 1}));
}

TEST_F(TapeTest, BackOntoAStepEntryStepsBackAndAtTheFirstEntryAgain)
{
    writeTape(QStringLiteral("7"), "一,1,0\r\n二,0,0\r\n");
    tape.CreateSpeech();
    tape.LoadTape(folder, QStringLiteral("7"));
    // Going forward onto a step entry records 1 and going back records 0. The four presses reach
    // entries 1, 2, 1 and 1 again, which gives 1, nothing, 0 and 0, with three announcements
    // spoken.
    tape.cmdTapeNext_Click();
    tape.cmdTapeNext_Click();
    EXPECT_EQ(host.steps, QList<int>{1});
    tape.cmdTapeBack_Click(); // onto entry 1, flag 1
    EXPECT_EQ(engine->spoken.last(), QStringLiteral("一"));
    tape.cmdTapeBack_Click(); // refused at the first entry, still its flag
    EXPECT_EQ(tape.TapeIndex(), 1);
    EXPECT_EQ(engine->spoken.size(), 3);
    EXPECT_EQ(host.steps, (QList<int>{1, 0, 0}));
}

TEST_F(TapeTest, AFailingEngineEndsThePressQuietlyAndTheStepCheckFollows)
{
    startWithRoute12();
    tape.cmdTapeNext_Click();
    // When speak itself fails, the status is not asked and no second stop follows, but the index
    // has moved and the step of entry 2 is still made.
    engine->speakResult = SpeechResult::Failed;
    engine->log.clear();
    tape.cmdTapeNext_Click(); // entry 2 carries the step flag
    EXPECT_EQ(engine->log, (QStringList{QStringLiteral("stop"), QStringLiteral("speak 二")}));
    EXPECT_EQ(host.steps, QList<int>{1});
    // A failing stop ends the press before speak is reached. The index goes on to 3 all the same,
    // and entry 3 has no step flag.
    engine->stopResult = SpeechResult::Failed;
    engine->log.clear();
    tape.cmdTapeNext_Click();
    EXPECT_EQ(engine->log, QStringList{QStringLiteral("stop")});
    EXPECT_EQ(tape.TapeIndex(), 3);
}

struct SoundCase
{
    const char *name;
    bool fixed;          // Option2(2), otherwise Option2(3)
    bool synchronous;    // Option7(0), otherwise Option7(1)
    bool forward;        // 送り, otherwise 戻し
    std::int16_t soundFlag;
    // The channel is S3 for 送り and S2 for 戻し; the wait flag is -1 for synchronous and 0 for
    // asynchronous playing. An empty list means that no sound may be played.
    QList<RecordingTapeHost::Sound> expected;
};

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.name;
}

// TapeTest is a plain fixture, so the parameter comes in through the interface class, and the
// setup and helpers are shared with the other tests.
class TapeSoundTest : public TapeTest, public testing::WithParamInterface<SoundCase>
{
};

TEST_P(TapeSoundTest, PlaysTheChosenSoundBeforeTheSpeech)
{
    const SoundCase &c = GetParam();
    options.choose(c.fixed ? Option::TapeSoundFixed : Option::TapeSoundByFlag);
    options.choose(c.synchronous ? Option::TapeSoundSync : Option::TapeSoundAsync);
    // Converted to UTF-8 because writeTape expects that and does the encoding to code page 932
    // itself.
    const QByteArray line = QStringLiteral("案内,0,%1\r\n").arg(c.soundFlag).toUtf8();
    writeTape(QStringLiteral("1"), ("前,0,0\r\n" + line + "後,0,0\r\n").constData());
    tape.CreateSpeech();
    tape.LoadTape(folder, QStringLiteral("1"));
    // Both ways end on entry 2, the one with the flag under test. 送り arrives from entry 1; 戻し
    // first goes to entry 3 and then back. Clearing the sounds just before the last press leaves
    // out those of the way there.
    if (c.forward) {
        tape.cmdTapeNext_Click();
        host.sounds.clear();
        tape.cmdTapeNext_Click();
    } else {
        for (int i = 0; i < 3; ++i)
            tape.cmdTapeNext_Click();
        host.sounds.clear();
        tape.cmdTapeBack_Click();
    }
    ASSERT_EQ(engine->spoken.last(), QStringLiteral("案内"));
    EXPECT_EQ(host.sounds, c.expected);
}

using S = RecordingTapeHost::Sound;
// The choice between fixed and by flag matters only for 送り. 戻し goes by the entry's flag in either
// case: with fixed chosen, flag 2 still gives flag2.wav and flag 0 gives nothing. Flags other than
// 1 to 3 have no sound.
INSTANTIATE_TEST_SUITE_P(
    Choices, TapeSoundTest,
    testing::Values(
        SoundCase{"NextFixedPlaysTheFixedSoundInS3", true, true, true, 2, {S{"fixed.wav", "S3", -1}}},
        SoundCase{"NextFixedAsynchronous", true, false, true, 0, {S{"fixed.wav", "S3", 0}}},
        SoundCase{"NextByFlag1", false, true, true, 1, {S{"flag1.wav", "S3", -1}}},
        SoundCase{"NextByFlag2", false, true, true, 2, {S{"flag2.wav", "S3", -1}}},
        SoundCase{"NextByFlag3Asynchronous", false, false, true, 3, {S{"flag3.wav", "S3", 0}}},
        SoundCase{"NextByFlag0PlaysNothing", false, true, true, 0, {}},
        SoundCase{"NextByFlag4PlaysNothing", false, true, true, 4, {}},
        SoundCase{"BackIgnoresTheFixedSound", true, true, false, 2, {S{"flag2.wav", "S2", -1}}},
        SoundCase{"BackByFlag1Asynchronous", false, false, false, 1, {S{"flag1.wav", "S2", 0}}},
        SoundCase{"BackFixedWithFlag0PlaysNothing", true, true, false, 0, {}}),
    [](const testing::TestParamInfo<SoundCase> &info) { return std::string(info.param.name); });

TEST_F(TapeTest, AnEmptySoundOptionPlaysNothing)
{
    options.setText(Option::TapeSound, QString());
    startWithRoute12();
    tape.cmdTapeNext_Click();
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_EQ(engine->spoken, QStringList{QStringLiteral("一")});
}

// The route's announcements name their stops as written; what the engine
// gets carries the readings of the table beside them.
TEST_F(TapeTest, TheEngineHearsTheReadingsTheEntriesStayAsWritten)
{
    tape.CreateSpeech();
    writeTape(QStringLiteral("7"), "\"このバスは、寿町1丁目ゆきです。\",0,0\r\n次は、港南町です。,1,1\r\n次は、寿町です。,1,1\r\n");
    // The longer name has to win although 寿町 stands before it in the table; otherwise 寿町1丁目 would
    // be read as 寿町 with 1丁目 left over. The full-width １ here also matches the plain 1 in the
    // announcement. Readings written in hiragana reach the engine in katakana.
    writeFile(QStringLiteral("readings.csv"), "# 町はちょう\r\n港南町,こうなんちょう\r\n寿町,ことぶきちょう\r\n"
                                              "寿町１丁目,ことぶきちょういっちょうめ\r\n");
    // Kept to show at the end that applying readings leaves the announcement file untouched.
    const QByteArray tapeBytes = bytesOf(QStringLiteral("7tp.csv"));
    tape.LoadTape(folder, QStringLiteral("7"));
    tape.LoadReadings(folder);
    engine->spoken.clear();
    for (int i = 0; i < 3; ++i)
        tape.cmdTapeNext_Click();
    EXPECT_EQ(engine->spoken, (QStringList{"このバスは、コトブキチョウイッチョウメゆきです。", "次は、コウナンチョウです。",
                                           "次は、コトブキチョウです。"}));
    EXPECT_EQ(tape.TapeEntries(2).AnnounceText, QStringLiteral("次は、港南町です。"));
    EXPECT_EQ(bytesOf(QStringLiteral("7tp.csv")), tapeBytes);

    // Named in another case, as files from other systems come, it is found.
    QTemporaryDir upper;
    // Copied into a folder of its own, so that no lower-case file is there to be found instead.
    QFile::copy(folder + QStringLiteral("readings.csv"), upper.path() + QStringLiteral("/READINGS.CSV"));
    tape.LoadReadings(upper.path() + u'/');
    // The line that starts with # is not a reading, which leaves three.
    EXPECT_EQ(tape.readings().size(), 3);

    // A folder without a table, or with something that is no file in its
    // place, speaks the names as written again.
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("readings.csv")));
    for (const QString &where : {other.path() + u'/', folder + QStringLiteral("none/")}) {
        tape.LoadReadings(where);
        EXPECT_TRUE(tape.readings().isEmpty()) << where.toStdString();
        engine->spoken.clear();
        tape.cmdTapeBack_Click();
        EXPECT_EQ(engine->spoken, QStringList{QStringLiteral("次は、港南町です。")});
        // Goes from entry 2 back to entry 3, so that 戻し in the next round speaks entry 2 again.
        tape.cmdTapeNext_Click();
    }
}

// Made ahead is what the engine will hear: the readings the reset reads
// after the announcements replace what was prepared before them.
TEST_F(TapeTest, WhatIsPreparedCarriesTheReadings)
{
    tape.CreateSpeech();
    writeTape(QStringLiteral("7"), "次は、港南町です。,0,0\r\n次は、寿町です。,0,0\r\n");
    writeFile(QStringLiteral("readings.csv"), "港南町,こうなんちょう\r\n寿町,ことぶきちょう\r\n");
    tape.LoadTape(folder, QStringLiteral("7"));
    engine->prepared.clear();
    tape.LoadReadings(folder);
    // The fake writes "(forgotten)" when it is told to drop what was prepared. The load had
    // prepared entry 1 as written, so it is dropped and prepared again with its reading.
    EXPECT_EQ(engine->prepared, (QStringList{"(forgotten)", "次は、コウナンチョウです。"}));
    engine->prepared.clear();
    tape.cmdTapeNext_Click();
    // At entry 1 there is nothing before it to prepare, so only entry 2 is in the list.
    EXPECT_EQ(engine->prepared, QStringList{"次は、コトブキチョウです。"});
    EXPECT_EQ(engine->spoken, QStringList{"次は、コウナンチョウです。"});

    // Readings read after a failed load prepare nothing for the group shut.
    tape.LoadTape(folder, QStringLiteral("99"));
    engine->prepared.clear();
    tape.LoadReadings(folder);
    EXPECT_EQ(engine->prepared, QStringList{"(forgotten)"});
}

TEST_F(TapeTest, TheVoiceSettingsTryTextsWithTheReadings)
{
    startWithRoute12();
    writeFile(QStringLiteral("readings.csv"), "母恋,ぼこい\r\n");
    tape.LoadReadings(folder);
    // Takes the place of the dialog: it hands the typed text to the audition callback once and
    // returns.
    struct TryOnce : VoiceSettingsPrompt
    {
        QString typed;
        bool ask(QObject *, const QString &, VoiceSettings &settings, const Audition &audition) override
        {
            audition(settings, typed);
            return false;
        }
    } prompt;
    prompt.typed = QStringLiteral("母恋駅前");
    // The engine gets only a plain pointer to this local object, so the press must come while it
    // is in scope.
    engine->prompt = &prompt;
    tape.cmdTapeSet_Click();
    EXPECT_EQ(engine->spoken, QStringList{QStringLiteral("ボコイ駅前")});
}

TEST_F(TapeTest, StopSettingsAndRelease)
{
    startWithRoute12();
    tape.cmdTapeStop_Click();
    tape.cmdTapeSet_Click();
    // Opening the settings does not stop the speech; the one stop comes from the stop button.
    EXPECT_EQ(engine->log, (QStringList{QStringLiteral("stop"), QStringLiteral("dialog 音声の調節")}));
    EXPECT_EQ(engine->dialogOwner, host.panelWindow());
    tape.ReleaseSpeech();
    EXPECT_EQ(engine, nullptr); // the engine object is gone
    EXPECT_EQ(tape.SpeechEngineObject(), nullptr);
}

// Speech made ahead: after a load the first entry, after each announcement
// the entries 送り and 戻し would speak next; a refused press prepares nothing.
TEST_F(TapeTest, EachAnnouncementPreparesTheEntriesAfterAndBeforeIt)
{
    tape.CreateSpeech();
    writeTape(QStringLiteral("12"), "一,0,0\r\n二,1,1\r\n三,0,2\r\n四,0,3\r\n五,1,4\r\n");
    tape.LoadTape(folder, QStringLiteral("12"));
    EXPECT_EQ(engine->prepared, (QStringList{QStringLiteral("(forgotten)"), QStringLiteral("一")}));

    struct Press
    {
        bool next;
        std::int32_t index;   // TapeIndex after it
        QStringList prepared; // next first
    };
    // Walks up to entry 2, back to 1, is refused there, then goes up to 5 and is refused again.
    // Entry 1 has no neighbour before it and entry 5 none after it, so those lists hold one text,
    // and the two refused presses have empty ones.
    const Press presses[] = {
        {true, 1, {"二"}},       {true, 2, {"三", "一"}}, {false, 1, {"二"}},      {false, 1, {}},
        {true, 2, {"三", "一"}}, {true, 3, {"四", "二"}}, {true, 4, {"五", "三"}}, {true, 5, {"四"}},
        {true, 5, {}},
    };
    for (const Press &press : presses) {
        engine->prepared.clear();
        press.next ? tape.cmdTapeNext_Click() : tape.cmdTapeBack_Click();
        EXPECT_EQ(tape.TapeIndex(), press.index);
        EXPECT_EQ(engine->prepared, press.prepared) << (press.next ? "送り" : "戻し") << " to " << press.index;
    }
}

TEST_F(TapeTest, NothingIsPreparedAfterASpeechThatFailed)
{
    startWithRoute12();
    engine->prepared.clear();
    engine->statusValue = mdlM_Tape::SpeechFailedStatus;
    tape.cmdTapeNext_Click();
    engine->speakResult = SpeechResult::Failed;
    tape.cmdTapeNext_Click();
    // The fake lists a text even when its speak fails, so both tries show here.
    EXPECT_EQ(engine->spoken, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_TRUE(engine->prepared.isEmpty());
}

// A new tape drops what was made for the old one; a load that fails before
// replacing anything keeps it, as it keeps the entries.
TEST_F(TapeTest, ANewTapeDropsWhatWasPreparedAndAMissingOneKeepsIt)
{
    startWithRoute12();
    engine->prepared.clear();
    // The list must stay empty, without even a "(forgotten)", because the old entries and the
    // speech made for them remain in use.
    tape.LoadTape(folder, QStringLiteral("99"));
    EXPECT_TRUE(engine->prepared.isEmpty());
    writeTape(QStringLiteral("7"), "七,0,0\r\n八,0,0\r\n");
    tape.LoadTape(folder, QStringLiteral("7"));
    EXPECT_EQ(engine->prepared, (QStringList{QStringLiteral("(forgotten)"), QStringLiteral("七")}));
    writeTape(QStringLiteral("8"), "九,x,0\r\n");
    engine->prepared.clear();
    tape.LoadTape(folder, QStringLiteral("8")); // malformed: entries replaced, group disabled
    EXPECT_EQ(engine->prepared, QStringList{QStringLiteral("(forgotten)")});
}

TEST_F(TapeTest, TheVoiceDialogPreparesTheNeighboursAgainInTheVoiceChosen)
{
    startWithRoute12();
    tape.cmdTapeNext_Click();
    tape.cmdTapeNext_Click();
    engine->prepared.clear();
    tape.cmdTapeSet_Click();
    // The index is 2, so entries 3 and 1 are prepared, next first as after an announcement. Entry
    // 2 itself is neither prepared nor spoken again.
    EXPECT_EQ(engine->prepared, (QStringList{QStringLiteral("三"), QStringLiteral("一")}));
}

} // namespace
