/*
 * Runs the speech engine against the Open JTalk installed on the system, with a probe backend in
 * place of real sound output, and checks its sentence splitting, installation check and stored
 * settings. A text is cut into sentences, each is synthesised by a separate process, and the
 * resulting waves reach the media layer, where the probe counts plays and records lengths. Process
 * results arrive through the event loop, so tests wait by running it. Tests that need the exact
 * input or arguments put a shell script in the program's place. The tests that speak are skipped
 * where Open JTalk is not installed.
 */
#include "tests/FakeClock.h"
#include "tests/QtPrinters.h"
#include "tests/platform/WaveProbeBackend.h"

#include "platform/MediaLayer.h"
#include "platform/OpenJTalkEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Answers the dialog with what it is told, after changing the settings as
// the user would.
class ScriptedPrompt : public VoiceSettingsPrompt
{
public:
    std::function<void(VoiceSettings &)> change;
    std::function<void()> whileOpen; // after 試聴
    bool hear = true; // presses 試聴
    bool accept = true;
    QString trialText; // what the user typed into 試す名前
    QString title;
    QObject *owner = nullptr;

    // Plays the user's part in a fixed order: change the settings, press 試聴, let whileOpen run
    // while the dialog still counts as open, then answer. The changes go straight into the
    // caller's settings, even when accept is false, so dropping them after a cancel is left to the
    // engine.
    bool ask(QObject *o, const QString &t, VoiceSettings &settings, const Audition &audition) override
    {
        owner = o;
        title = t;
        if (change)
            change(settings);
        if (hear)
            audition(settings, trialText);
        if (whileOpen)
            whileOpen();
        return accept;
    }
};

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    // The condition is tested before the deadline in each round. Events must be processed here, as
    // the engine learns through them that a process has finished; sleeping alone would wait in
    // vain. A condition that stays false turns the call into a fixed pause with the event loop
    // running.
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

class OpenJTalkEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so no test of this fixture runs with a null
        // engine.
        if (!OpenJTalkInstall::system().isComplete())
            GTEST_SKIP() << "Open JTalk is not installed (packages open-jtalk, open-jtalk-mecab-naist-jdic, "
                            "hts-voice-nitech-jp-atr503-m001)";
        auto backend = std::make_unique<WaveProbeBackend>();
        // The pointer is taken before the backend moves into the media layer, which owns it from
        // then on. It must not be used once media is gone.
        probe = backend.get();
        media = std::make_unique<MediaLayer>(std::move(backend), std::make_unique<FakeClock>());
        engine = makeEngine();
        ASSERT_NE(engine, nullptr);
    }

    std::unique_ptr<OpenJTalkEngine> makeEngine()
    {
        // Each engine made here uses the same settings file, which lets a second one play the part
        // of a restarted program.
        return OpenJTalkEngine::create(OpenJTalkInstall::system(), *media, settingsFile());
    }

    QString settingsFile() const { return dir.filePath(QStringLiteral("config/voice.ini")); }

    std::int32_t status() const
    {
        std::int32_t value = 99;
        EXPECT_EQ(engine->status(value), SpeechResult::Ok);
        return value;
    }

    // Speaks and waits until the synthesis is over; the length of what was heard.
    std::int64_t spokenLengthMs(const QString &text)
    {
        engine->speak(text);
        // The wait ends on any status but Synthesising, a failure included; -1 stands for running
        // out of time alone.
        if (!waitFor([this] { return status() != OpenJTalkEngine::Synthesising; }))
            return -1;
        return probe->wave(engine->alias()).lengthMs;
    }

    // Puts a stand-in before the real open_jtalk that logs each call's
    // arguments (calls.log) and keeps its trace (traces/NNNN.txt, -ot); the
    // engine is made anew with it. Returns the traces' folder.
    QString useStandIn()
    {
        const QString traces = dir.filePath(QStringLiteral("traces"));
        EXPECT_TRUE(QDir().mkpath(traces));
        OpenJTalkInstall install = OpenJTalkInstall::system();
        QFile script(dir.filePath(QStringLiteral("open_jtalk")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script numbers each trace by the files already there: with three present the next is
        // 0003.txt, so sorting by name gives the order of the calls. That needs the calls to run
        // one after another. "$*" logs the arguments as one line, while "$@" passes them on
        // unchanged, blanks included. exec replaces the shell, so the process the engine started
        // becomes open_jtalk itself.
        script.write(QStringLiteral("#!/bin/sh\nn=$(ls '%1' | wc -l)\necho \"$*\" >> '%3'\n"
                                    "exec '%2' \"$@\" -ot '%1'/$(printf %04d \"$n\").txt\n")
                         .arg(traces, install.program, callLog())
                         .toUtf8());
        // Closing writes the script out, and Linux refuses to run a file that is still open for
        // writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        install.program = script.fileName();
        engine = OpenJTalkEngine::create(install, *media, settingsFile());
        EXPECT_NE(engine, nullptr);
        return traces;
    }
    QString callLog() const { return dir.filePath(QStringLiteral("calls.log")); }
    QStringList calls() const
    {
        QFile log(callLog());
        // No log yet means that no call was made.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Members are destroyed in reverse order: the engine first, then the media layer it was
    // created with, then the folder with the settings, scripts and traces. Keep the declarations
    // in this order.
    QTemporaryDir dir;
    WaveProbeBackend *probe = nullptr;
    std::unique_ptr<MediaLayer> media;
    std::unique_ptr<OpenJTalkEngine> engine;
};

TEST_F(OpenJTalkEngineTest, SpeaksARealSentenceInTheBackgroundAndStopsIt)
{
    ASSERT_EQ(engine->speak(QStringLiteral("次は、市役所前です。")), SpeechResult::Ok);
    // Back before any sound exists: the synthesis runs on in its own process.
    EXPECT_TRUE(probe->opened.isEmpty());
    // The event loop has not run since speak(), so the status cannot have moved on yet.
    EXPECT_EQ(status(), OpenJTalkEngine::Synthesising);

    ASSERT_TRUE(waitFor([this] { return probe->plays > 0; }));
    EXPECT_EQ(status(), OpenJTalkEngine::Speaking);
    const WaveProbeBackend::Wave wave = probe->wave(engine->alias());
    // About ten morae: well over half a second, well under five.
    EXPECT_GT(wave.lengthMs, 700);
    EXPECT_LT(wave.lengthMs, 5000);
    EXPECT_GT(wave.peak, 2000) << "the speech is silent";
    EXPECT_TRUE(probe->isPlaying(engine->alias()));

    EXPECT_EQ(engine->stop(), SpeechResult::Ok);
    EXPECT_FALSE(probe->isPlaying(engine->alias()));
    // Stopping closes the wave as well as silencing it, which frees the alias.
    EXPECT_FALSE(media->isOpen(engine->alias()));
    EXPECT_EQ(status(), OpenJTalkEngine::Idle);
}

TEST_F(OpenJTalkEngineTest, SpeaksSentenceBySentenceAndEndsAfterTheLast)
{
    engine->speak(QStringLiteral("ご乗車ありがとうございます。次は終点です。"));
    ASSERT_TRUE(waitFor([this] { return probe->plays == 1; }));
    // The first sentence plays while the second is made.
    EXPECT_EQ(probe->opened.size(), 1);
    EXPECT_EQ(status(), OpenJTalkEngine::Speaking);
    ASSERT_TRUE(waitFor([this] { return probe->plays == 2; }));
    EXPECT_EQ(probe->opened.size(), 2);
    EXPECT_GT(probe->wave(engine->alias()).lengthMs, 300);
    ASSERT_TRUE(waitFor([this] { return status() == OpenJTalkEngine::Idle; }));
    EXPECT_FALSE(media->isOpen(engine->alias()));
}

TEST_F(OpenJTalkEngineTest, StopInTheFirstSentenceEndsTheWholeText)
{
    engine->speak(QStringLiteral("ご乗車ありがとうございます。次は終点です。"));
    ASSERT_TRUE(waitFor([this] { return probe->plays == 1; }));
    engine->stop();
    // A fixed pause of 2.5 seconds: a second sentence that outlived stop() would raise plays to 2
    // in this time.
    waitFor([] { return false; }, 2500);
    EXPECT_EQ(probe->plays, 1);
    EXPECT_EQ(status(), OpenJTalkEngine::Idle);
}

TEST_F(OpenJTalkEngineTest, StopDuringSynthesisLeavesNothingToHear)
{
    engine->speak(QStringLiteral("ご乗車ありがとうございます。このバスは駅前行きです。"));
    engine->stop();
    EXPECT_EQ(status(), OpenJTalkEngine::Idle);
    // Longer than the synthesis takes: a finished process would have reported.
    waitFor([] { return false; }, 1500);
    EXPECT_TRUE(probe->opened.isEmpty());
    EXPECT_EQ(status(), OpenJTalkEngine::Idle);
}

TEST_F(OpenJTalkEngineTest, ANewTextReplacesTheOneBeingSpoken)
{
    engine->speak(QStringLiteral("ご乗車ありがとうございます。"));
    ASSERT_TRUE(waitFor([this] { return probe->plays == 1; }));
    engine->speak(QStringLiteral("終点です。"));
    // The old speech must end within speak() itself, before the new text has any sound.
    EXPECT_FALSE(probe->isPlaying(engine->alias()));
    ASSERT_TRUE(waitFor([this] { return probe->plays == 2; }));
    EXPECT_EQ(probe->opened.size(), 2);
}

TEST_F(OpenJTalkEngineTest, TheChosenSpeedIsKeptAndHeardNextTime)
{
    // This is the first play, so the audition further down is the second.
    const std::int64_t normal = spokenLengthMs(OpenJTalkEngine::sampleText());
    ASSERT_GT(normal, 0);

    auto prompt = std::make_unique<ScriptedPrompt>();
    // The engine takes ownership of the prompt. The raw pointer stays usable for the checks below
    // because the engine is not replaced until after them.
    ScriptedPrompt *dialog = prompt.get();
    dialog->change = [](VoiceSettings &s) { s.speed = 1.6; };
    // Keeps the dialog open until the audition is heard, so that its play is counted before the
    // dialog closes.
    dialog->whileOpen = [this] { waitFor([this] { return probe->plays == 2; }); };
    engine->setPrompt(std::move(prompt));
    QObject owner;
    ASSERT_EQ(engine->settingsDialog(&owner, QStringLiteral("音声の調節"), {}), SpeechResult::Ok);
    EXPECT_EQ(dialog->title, QStringLiteral("音声の調節"));
    EXPECT_EQ(dialog->owner, &owner);
    EXPECT_EQ(probe->plays, 2); // the audition spoke
    EXPECT_DOUBLE_EQ(engine->settings().speed, 1.6);

    // A new engine, as after a restart, reads the same choice.
    engine = makeEngine();
    EXPECT_DOUBLE_EQ(engine->settings().speed, 1.6);
    const std::int64_t faster = spokenLengthMs(OpenJTalkEngine::sampleText());
    // At speed 1.6 a length shrinking in proportion falls to 1 / 1.6 = 0.625 of the normal one.
    // The limit of 0.8 leaves room for parts that do not scale exactly: 2000 ms should become
    // about 1250 and may be up to 1600.
    EXPECT_LT(faster, normal * 0.8) << normal << " ms at 1.0";
}

TEST_F(OpenJTalkEngineTest, CancelChangesNothing)
{
    auto prompt = std::make_unique<ScriptedPrompt>();
    prompt->change = [](VoiceSettings &s) { s.speed = 0.5; s.halfTone = 5; };
    prompt->accept = false;
    engine->setPrompt(std::move(prompt));
    ASSERT_EQ(engine->settingsDialog(nullptr, QStringLiteral("音声の調節"), {}), SpeechResult::Ok);
    EXPECT_EQ(engine->settings(), VoiceSettings{});
    // The file is written on acceptance; neither starting the engine nor the audition may create
    // it.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// The dialog opened while an announcement is spoken: cancelled, it leaves
// the speech as it was; accepted, the sentences still to come take the new
// voice and the speech goes on.
TEST_F(OpenJTalkEngineTest, TheVoiceDialogLeavesTheAnnouncementSpeaking)
{
    useStandIn();
    const QString text = QStringLiteral("次は、市役所前です。お降りの方は、お知らせください。次は、終点です。");
    // The cancelled round must come first. An accepted speed is kept, so in the other order the
    // second round would start at 1.6 and its first sentence would not show -r 1.000.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "キャンセル");
        // An empty log makes the first entry the first sentence of this round.
        QFile::remove(callLog());
        // The probe counts plays over the whole test, so each round measures from its own start.
        const int before = probe->plays;
        engine->speak(text);
        ASSERT_TRUE(waitFor([&] { return probe->plays == before + 1; }));
        auto prompt = std::make_unique<ScriptedPrompt>();
        // An audition would add plays and calls of its own to those counted below.
        prompt->hear = false;
        prompt->accept = accept;
        prompt->change = [](VoiceSettings &s) { s.speed = 1.6; };
        engine->setPrompt(std::move(prompt));
        ASSERT_EQ(engine->settingsDialog(nullptr, QStringLiteral("音声の調節"), {}), SpeechResult::Ok);
        EXPECT_EQ(status(), OpenJTalkEngine::Speaking);
        EXPECT_TRUE(probe->isPlaying(engine->alias())) << "the first sentence goes on";
        ASSERT_TRUE(waitFor([&] { return probe->plays == before + 3; }, 30000)) << "and the two after it";
        const QStringList made = calls();
        ASSERT_GE(made.size(), 3);
        EXPECT_TRUE(made.first().contains(QStringLiteral("-r 1.000")));
        // The two sides agree in both rounds: the last sentence carries the new speed if the
        // dialog was accepted and lacks it if cancelled.
        EXPECT_EQ(made.last().contains(QStringLiteral("-r 1.600")), accept) << made.last().toStdString();
        engine->stop();
    }
}

TEST_F(OpenJTalkEngineTest, WithoutADialogTheSettingsCallFails)
{
    EXPECT_EQ(engine->settingsDialog(nullptr, QStringLiteral("音声の調節"), {}), SpeechResult::Failed);
}

// 試聴 hands open_jtalk the text tried in its spoken form, and the sample in
// its spoken form when nothing was typed: a stand-in program keeps what
// reached its standard input.
TEST_F(OpenJTalkEngineTest, TheTextTriedReachesOpenJTalkInItsSpokenForm)
{
    const QString heard = dir.filePath(QStringLiteral("heard.txt"));
    const QString program = dir.filePath(QStringLiteral("open_jtalk"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script appends because each sentence is a run of its own; overwriting would keep just
    // the last one. It writes no wave, which does not matter here as the input alone is compared.
    script.write("#!/bin/sh\ncat >> '" + heard.toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    OpenJTalkInstall install = OpenJTalkInstall::system();
    install.program = program;
    engine = OpenJTalkEngine::create(install, *media, settingsFile());
    ASSERT_NE(engine, nullptr);

    // Takes the part of the table of readings that the caller hands to the dialog. It works on a
    // copy, so the text passed in stays as it was.
    const auto readings = [](const QString &text) {
        return QString(text).replace(QStringLiteral("港南町"), QStringLiteral("こうなんちょう"))
            .replace(QStringLiteral("市役所前"), QStringLiteral("しやくしょまえ"));
    };
    const auto heardText = [&] {
        QFile file(heard);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // open_jtalk gets one sentence a run.
    const QString sample = OpenJTalkEngine::sentencesOf(readings(OpenJTalkEngine::sampleText())).join(u'\n') + u'\n';
    ASSERT_TRUE(sample.contains(QStringLiteral("しやくしょまえ"))) << "the sample names no stop of the table";
    // Blanks around the typed text are dropped, and an empty text falls back to the sample.
    const struct { const char *typed; QString reaches; } cases[] = {
        {"港南町", QStringLiteral("こうなんちょう\n")},
        {"  港南町 ", QStringLiteral("こうなんちょう\n")},
        {"", sample},
    };
    for (const auto &c : cases) {
        QFile::remove(heard);
        auto prompt = std::make_unique<ScriptedPrompt>();
        prompt->trialText = QString::fromUtf8(c.typed);
        prompt->whileOpen = [&] { waitFor([&] { return status() != OpenJTalkEngine::Synthesising; }); };
        // Cancelling keeps the settings the same from case to case.
        prompt->accept = false;
        engine->setPrompt(std::move(prompt));
        ASSERT_EQ(engine->settingsDialog(nullptr, QStringLiteral("音声の調節"), readings), SpeechResult::Ok);
        EXPECT_EQ(heardText(), c.reaches) << c.typed;
    }
}

TEST_F(OpenJTalkEngineTest, AVoiceThatDoesNotLoadReportsMinusOne)
{
    // The file has to exist: a missing voice is replaced by the installed one, as the test of the
    // arguments shows, and the failure would not occur.
    QFile bad(dir.filePath(QStringLiteral("bad.htsvoice")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a voice\n");
    bad.close();
    VoiceSettings settings;
    settings.voiceFile = bad.fileName();
    // Saved before the engine is made, because the engine takes its settings from the file when it
    // is created.
    ASSERT_TRUE(settings.save(settingsFile()));
    engine = makeEngine();
    engine->speak(QStringLiteral("次は終点です。"));
    ASSERT_TRUE(waitFor([this] { return status() != OpenJTalkEngine::Synthesising; }));
    EXPECT_EQ(status(), OpenJTalkEngine::Failed);
    EXPECT_TRUE(probe->opened.isEmpty());
    // A failure stays in the status until stop() clears it.
    engine->stop();
    EXPECT_EQ(status(), OpenJTalkEngine::Idle);
}

TEST_F(OpenJTalkEngineTest, AProgramGoneAfterStartReportsMinusOneAtOnce)
{
    const QString program = dir.filePath(QStringLiteral("open_jtalk"));
    // Any executable file lets create() accept the installation. Removing it afterwards makes the
    // start of the process fail later, when speak() needs it.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), program));
    OpenJTalkInstall install = OpenJTalkInstall::system();
    install.program = program;
    engine = OpenJTalkEngine::create(install, *media, settingsFile());
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_EQ(engine->speak(QStringLiteral("次は終点です。")), SpeechResult::Ok);
    // No waiting here: speak() itself still answers Ok, and the failed start already shows in the
    // status.
    EXPECT_EQ(status(), OpenJTalkEngine::Failed);
}

// The words open_jtalk analysed, from its trace file (-ot): the surface
// forms of its text analysis, in order.
QString analysedText(const QString &traceFile)
{
    QFile file(traceFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString words;
    bool inAnalysis = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A line beginning with a bracket opens a new section, so it switches the collecting on
        // for the text analysis and off for whatever follows. Within the section the word stands
        // before the first comma.
        if (line.startsWith('['))
            inAnalysis = line.startsWith("[Text analysis result]");
        else if (inAnalysis && !line.isEmpty())
            words += QString::fromUtf8(line.left(line.indexOf(',')));
    }
    return words;
}

// Every character of a long announcement reaches the real open_jtalk, in
// order: a stand-in program hands each line on and keeps the trace.
TEST_F(OpenJTalkEngineTest, ALongEntryWithoutFullStopsIsSpokenWholeInOrder)
{
    const QString traces = useStandIn();
    // Just past the 341 characters a line holds; kana that is analysed as written.
    struct Case { const char *name; QString text; };
    // The texts have 12 × 30 + 3 = 363 and 10 × 35 + 3 = 353 characters, so both need more than
    // one piece. The first can break after a comma; the second offers no such place.
    const Case cases[] = {
        {"commas", QStringLiteral("みどりがおかのきたぐち、").repeated(30) + QStringLiteral("おわり")},
        {"neither: broken at the limit", QStringLiteral("あいうえおかきくけこ").repeated(35) + QStringLiteral("おわり")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.text.size(), 341);
        // Emptying the folder also starts the script's numbering at 0000 again.
        for (const QString &old : QDir(traces).entryList(QDir::Files))
            QFile::remove(QDir(traces).filePath(old));
        const qsizetype pieces = OpenJTalkEngine::sentencesOf(c.text).size();
        ASSERT_GT(pieces, 1);
        engine->speak(c.text);
        // Counting the traces is not enough, since a file can exist before it is filled. The last
        // one must hold analysed words and the engine must have left Synthesising before the
        // traces are read.
        ASSERT_TRUE(waitFor([&] {
            const QStringList done = QDir(traces).entryList(QDir::Files, QDir::Name);
            return done.size() == pieces && analysedText(QDir(traces).filePath(done.last())).size() > 0 &&
                   status() != OpenJTalkEngine::Synthesising;
        }, 60000));
        QString heard;
        for (const QString &trace : QDir(traces).entryList(QDir::Files, QDir::Name))
            heard += analysedText(QDir(traces).filePath(trace));
        EXPECT_EQ(heard.size(), c.text.size());
        EXPECT_EQ(heard, c.text);
        engine->stop();
    }
}

TEST(OpenJTalkSentencesTest, LongSentencesBreakAfterACommaOrBlankOrAtTheLimit)
{
    // Each repeat has 12 characters of three bytes, 36 bytes. 28 repeats make 1008 bytes and fit
    // the limit of 1023; a 29th would make 1044, so the break has to fall at an earlier comma.
    const QString commas = QStringLiteral("みどりまちさんちょうめ、").repeated(40);
    const QStringList pieces = OpenJTalkEngine::sentencesOf(commas);
    ASSERT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(QString()), commas);
    for (const QString &piece : pieces) {
        EXPECT_TRUE(piece.endsWith(u'、')) << piece.toStdString();
        EXPECT_LE(piece.toUtf8().size(), 1023);
    }
    // ASCII is counted as open_jtalk widens it, three bytes a character.
    const QString ascii = QStringLiteral("ABC123 ").repeated(80);
    const QStringList asciiPieces = OpenJTalkEngine::sentencesOf(ascii);
    // The blank at a break belongs to neither piece, so joining puts it back; the blank at the
    // very end is lost.
    EXPECT_EQ(asciiPieces.join(u' '), ascii.trimmed());
    for (const QString &piece : asciiPieces)
        EXPECT_LE(piece.size() * 3, 1023);
    // A character outside the basic plane is not split.
    const QString wide = QString::fromUcs4(U"𠮷").repeated(400);
    const QStringList widePieces = OpenJTalkEngine::sentencesOf(wide);
    EXPECT_EQ(widePieces.join(QString()), wide);
    for (const QString &piece : widePieces) {
        // A piece ending in a high surrogate would have cut a pair in two.
        EXPECT_FALSE(piece.back().isHighSurrogate());
        EXPECT_LE(piece.toUtf8().size(), 1023);
    }
}

TEST(OpenJTalkSentencesTest, SplitsAfterEachFullStop)
{
    EXPECT_EQ(OpenJTalkEngine::sentencesOf(QStringLiteral("次は、駅前です。お降りの方は？ はい！")),
              (QStringList{"次は、駅前です。", "お降りの方は？", "はい！"}));
    EXPECT_EQ(OpenJTalkEngine::sentencesOf(QStringLiteral("終わりのない文")), QStringList{"終わりのない文"});
    // A line break inside a sentence becomes a blank, and repeated full stops stay with their
    // sentence instead of making empty ones.
    EXPECT_EQ(OpenJTalkEngine::sentencesOf(QStringLiteral("二行\nの文。。 ")), QStringList{"二行 の文。。"});
    EXPECT_TRUE(OpenJTalkEngine::sentencesOf(QStringLiteral("  \r\n ")).isEmpty());
}

TEST(OpenJTalkInstallTest, EveryPartMustBeThere)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("open_jtalk"));
    QFile::copy(QStringLiteral("/bin/true"), program);
    const QString dictionary = dir.filePath(QStringLiteral("dic"));
    QDir(dir.path()).mkdir(QStringLiteral("dic"));
    // An empty file will do: the check asks whether the dictionary is there, not what it holds.
    QFile sys(dictionary + QStringLiteral("/sys.dic"));
    sys.open(QIODevice::WriteOnly);
    sys.close();
    const QString voice = dir.filePath(QStringLiteral("v.htsvoice"));
    QFile v(voice);
    v.open(QIODevice::WriteOnly);
    v.close();
    const QString none = dir.filePath(QStringLiteral("none"));

    EXPECT_TRUE((OpenJTalkInstall{program, dictionary, voice}.isComplete()));
    EXPECT_FALSE((OpenJTalkInstall{none, dictionary, voice}.isComplete()));
    EXPECT_FALSE((OpenJTalkInstall{voice, dictionary, voice}.isComplete())) << "not executable";
    // This folder exists, but sys.dic lies one level deeper, in dic.
    EXPECT_FALSE((OpenJTalkInstall{program, dir.path(), voice}.isComplete())) << "no system dictionary";
    EXPECT_FALSE((OpenJTalkInstall{program, dictionary, none}.isComplete()));
    MediaLayer media(std::make_unique<WaveProbeBackend>(), std::make_unique<FakeClock>());
    // An incomplete installation gives no engine at all, so callers must test the result for null.
    EXPECT_EQ(OpenJTalkEngine::create({program, dictionary, none}, media, dir.filePath(QStringLiteral("s.ini"))),
              nullptr);
}

TEST(VoiceSettingsTest, SavedSettingsLoadBackAndUnusableValuesAreBounded)
{
    QTemporaryDir dir;
    // Neither a nor b exists yet, so saving has to create the folders.
    const QString file = dir.filePath(QStringLiteral("a/b/voice.ini"));
    VoiceSettings chosen;
    chosen.speed = 1.25;
    chosen.halfTone = -3.5;
    chosen.volumeDb = 4;
    chosen.allPass = 0.6;
    chosen.voiceFile = QStringLiteral("/usr/share/hts-voice/x.htsvoice");
    ASSERT_TRUE(chosen.save(file));
    EXPECT_EQ(VoiceSettings::load(file), chosen);

    // An unset value must also remove the 0.6 saved before, or loading would bring it back.
    chosen.allPass.reset();
    ASSERT_TRUE(chosen.save(file));
    EXPECT_FALSE(VoiceSettings::load(file).allPass.has_value());

    QFile edited(file);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    // Numbers out of range move to the nearest bound: 50 becomes MaxSpeed and -4 becomes
    // MinAllPass. Text that is no number gives the default. nan needs care of its own, since it
    // compares false with both bounds and would pass through a plain clamp.
    edited.write("[voice]\nspeed=50\nhalfTone=abc\nvolumeDb=nan\nallPass=-4\n");
    edited.close();
    const VoiceSettings read = VoiceSettings::load(file);
    EXPECT_DOUBLE_EQ(read.speed, VoiceSettings::MaxSpeed);
    EXPECT_DOUBLE_EQ(read.halfTone, 0.0);
    EXPECT_DOUBLE_EQ(read.volumeDb, 0.0);
    EXPECT_DOUBLE_EQ(read.allPass.value_or(-1), VoiceSettings::MinAllPass);
    EXPECT_EQ(VoiceSettings::load(dir.filePath(QStringLiteral("missing.ini"))), VoiceSettings{});
}

// The file is read through the bounded reader: a huge one, a FIFO or an
// endless device gives the defaults at once instead of ending the start.
TEST(VoiceSettingsTest, WhatIsNoSmallRegularFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The valid speed at the front shows up a reader that takes the beginning of an oversized
        // file: it would give 2 and not the default.
        file.write("[voice]\nspeed=2\n");
        ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse: takes no disk
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.ini"));
    // A link to a device that never reports an end, so reading until the end would not finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString &file : {huge, fifo, zero})
        EXPECT_EQ(VoiceSettings::load(file), VoiceSettings{}) << file.toStdString();
}

// A voice file's name comes back as it was, quotes, backslashes and all;
// a file saved by earlier versions, with the name quoted, reads the same.
TEST(VoiceSettingsTest, AnyVoiceFileNameComesBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("voice.ini"));
    VoiceSettings chosen;
    // Quotes, a backslash, an equals sign and a semicolon can all have a meaning in an ini file,
    // so the name tests that saving and loading treat them alike.
    chosen.voiceFile = QStringLiteral("/home/運転士/a \"b\" \\c=d;e.htsvoice");
    ASSERT_TRUE(chosen.save(file));
    EXPECT_EQ(VoiceSettings::load(file), chosen);
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // The speed in the other section must not be taken, so 1.5 is expected and not 0.7. The line
    // ends are mixed, and the comma in the quoted name must not split it.
    earlier.write("[General]\nspeed=0.7\n\n[voice]\r\nspeed=1.5\r\nfile=\"/v/a, b.htsvoice\"\r\n");
    earlier.close();
    const VoiceSettings read = VoiceSettings::load(file);
    EXPECT_DOUBLE_EQ(read.speed, 1.5);
    EXPECT_EQ(read.voiceFile, QStringLiteral("/v/a, b.htsvoice"));
}

TEST(VoiceSettingsTest, ArgumentsCarryEverySettingAsAList)
{
    QTemporaryDir dir;
    MediaLayer media(std::make_unique<WaveProbeBackend>(), std::make_unique<FakeClock>());
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    // Without a complete installation create() returns null, and the call of arguments() below
    // would have no engine.
    if (!install.isComplete())
        GTEST_SKIP() << "Open JTalk is not installed";
    auto engine = OpenJTalkEngine::create(install, media, dir.filePath(QStringLiteral("s.ini")));
    VoiceSettings s;
    s.speed = 1.5;
    s.halfTone = -2;
    s.volumeDb = 3;
    s.allPass = 0.5;
    s.voiceFile = dir.filePath(QStringLiteral("gone.htsvoice")); // missing: the installed voice speaks
    // Numbers are written with three decimals. The output path contains a blank and remains one
    // list entry, so it needs no quoting.
    EXPECT_EQ(engine->arguments(s, QStringLiteral("/tmp/o a.wav")),
              (QStringList{"-x", install.dictionary, "-m", install.defaultVoice, "-r", "1.500", "-fm", "-2.000", "-g",
                           "3.000", "-a", "0.500", "-ow", "/tmp/o a.wav"}));
}

} // namespace
