/*
 * Checks PlaySoundFile and CloseAllSounds by the commands they leave in the media layer's log and
 * by the state of a fake backend, with time read from a fake clock. SetUp puts both fakes into the
 * shared mediaLayer() before a test and TearDown puts the real backend and clock back. In between,
 * a test plays files from a temporary folder into channels such as S1 and asks the log, the
 * backend or the clock what came of it. The media layer knows a channel by its alias, the
 * executable's base name followed by the channel's name.
 */
#include "tests/FakeClock.h"
#include "tests/sound/FakeMediaBackend.h"

#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"
#include "platform/SdlMixerBackend.h"
#include "platform/SystemClock.h"
#include "sound/mdlSndAPI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Blanks and quotes would cut a command text in the wrong place if it were parsed again, and the
// kanji is outside Latin-1, so one name tries all three.
const QString OddName = QStringLiteral("with blanks/say \"hi\" to 鐘's bell.wav");

// The program's media layer with a fake backend and clock, and a folder of
// files: decodable ones registered with the fake, and others that merely exist.
class PlaySoundFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("with blanks")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.wav")));
        auto clock = std::make_unique<FakeClock>();
        auto backend = std::make_unique<FakeMediaBackend>(*clock);
        // The raw pointers are taken before the moves below, which leave both unique_ptrs empty.
        // The media layer owns the fakes from then on, so these pointers hold only until TearDown
        // replaces them.
        m_clock = clock.get();
        m_backend = backend.get();
        mediaLayer().setBackend(std::move(backend));
        mediaLayer().setSleeper(std::move(clock));
        for (const char *name : {"bell.wav", "chime.Mp3", "tune.MID", "long.wav"})
            addSound(QString::fromUtf8(name), 1500);
        addSound(OddName, 1500);
        for (const char *name : {"notes.txt", "bell.wave", "tune.midi", "noise.wav"})
            touch(QString::fromUtf8(name));
        // The media layer outlives the fixture, so its log may still hold commands of an earlier
        // test.
        mediaLayer().clearCommands();
    }

    void TearDown() override
    {
        // The fake backend was built on the fake clock, so it is replaced first and the clock
        // after it.
        mediaLayer().setBackend(std::make_unique<SdlMixerBackend>());
        mediaLayer().setSleeper(std::make_unique<SystemClock>());
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QString alias(const char *channel) { return exeBaseName() + QLatin1String(channel); }

    // The content is no sound on purpose: what can be decoded is decided by registration with the
    // fake. A failed ASSERT returns from this helper alone; its caller goes on in a test already
    // marked as failed.
    void touch(const QString &name)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a sound");
    }

    // The file has to exist on disk as well as in the fake, because PlaySoundFile sends nothing at
    // all for a name without a file.
    void addSound(const QString &name, std::int64_t lengthMs)
    {
        touch(name);
        m_backend->addSound(path(name), lengthMs);
    }

    QTemporaryDir m_dir;
    FakeClock *m_clock = nullptr;
    FakeMediaBackend *m_backend = nullptr;
};

struct CommandCase
{
    const char *name;
    QString file; // in the fixture's folder; empty for an empty name
    // 0 returns at once; the other values used here, -1 and 1, wait for the end of the sound.
    std::int16_t waitFlag;
    QStringList expected; // %A is the alias of S1, %F the full file name
};

TEST_F(PlaySoundFileTest, SendsTheCommandsOfEachCase)
{
    // arg() replaces numbered markers such as %1 and leaves %F and %A standing, so the kind goes
    // in here and the other two later, in the loop.
    const QString open = QStringLiteral("open \"%F\" type %1 alias %A wait");
    const QStringList asyncPlay = {QStringLiteral("stop %A"), QStringLiteral("play %A from 0")};
    // The cases follow how far a call gets. An empty name, a missing file or a folder sends
    // nothing; an existing file with an unknown ending closes the channel and stops there; a known
    // ending goes on to open and then play. noise.wav ends after the open, as it was never
    // registered with the fake.
    const CommandCase cases[] = {
        {"empty name", QString(), 0, {}},
        {"missing file", QStringLiteral("absent.wav"), 0, {}},
        {"folder, not a file", QStringLiteral("folder.wav"), 0, {}},
        {"text file", QStringLiteral("notes.txt"), 0, {"close %A"}},
        {"four-letter .wave", QStringLiteral("bell.wave"), 0, {"close %A"}},
        {"four-letter .midi", QStringLiteral("tune.midi"), -1, {"close %A"}},
        {"wave, at once", QStringLiteral("bell.wav"), 0, QStringList{"close %A", open.arg("waveaudio")} + asyncPlay},
        {"mp3, mixed case, waiting", QStringLiteral("chime.Mp3"), -1,
         {"close %A", open.arg("mpegvideo"), "play %A from 0 wait"}},
        {"midi, upper case", QStringLiteral("tune.MID"), 0, QStringList{"close %A", open.arg("sequencer")} + asyncPlay},
        {"blanks, quotes and kanji", OddName, 0, QStringList{"close %A", open.arg("waveaudio")} + asyncPlay},
        {"cannot be decoded", QStringLiteral("noise.wav"), 0, {"close %A", open.arg("waveaudio")}},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.file.isEmpty() ? QString() : path(c.file);
        QStringList expected = c.expected;
        // The file goes in last, so that a %A inside its path would not be replaced as well.
        expected.replaceInStrings(QStringLiteral("%A"), alias("S1")).replaceInStrings(QStringLiteral("%F"), file);
        mediaLayer().clearCommands();
        m_backend->openedFiles.clear();

        PlaySoundFile(file, QStringLiteral("S1"), c.waitFlag, 0);

        EXPECT_EQ(mediaLayer().commands(), expected);
        // The name reaches the backend as it is, never re-read from a command text.
        if (expected.size() > 1) {
            // Lists longer than one command contain an open. The file is noted even when the open
            // fails, as with noise.wav.
            EXPECT_EQ(m_backend->openedFiles, QStringList{file});
        }
        // Leaves the channel closed for the next case; the close commands this sends are wiped at
        // the top of the loop.
        CloseAllSounds();
    }
}

TEST_F(PlaySoundFileTest, OpensTheKindTheEndingNames)
{
    PlaySoundFile(path("chime.Mp3"), "S1", 0, 0);
    PlaySoundFile(path("tune.MID"), "S2", 0, 0);
    PlaySoundFile(path("bell.wav"), "S3", 0, 0);
    EXPECT_EQ(m_backend->kindIn(alias("S1")), MediaKind::MpegVideo);
    EXPECT_EQ(m_backend->kindIn(alias("S2")), MediaKind::Sequencer);
    EXPECT_EQ(m_backend->kindIn(alias("S3")), MediaKind::WaveAudio);
}

// A name that is empty or has no file returns before the close command, so the sound already in S1
// goes on, whatever the wait flag.
TEST_F(PlaySoundFileTest, NoNameLeavesTheChannelPlaying)
{
    PlaySoundFile(path("bell.wav"), "S1", 0, 0);
    PlaySoundFile(QString(), "S1", 0, 0);
    PlaySoundFile(path("absent.wav"), "S1", -1, 0);
    EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
    EXPECT_EQ(m_backend->fileIn(alias("S1")), path("bell.wav"));
}

// Unlike a missing file, an existing one closes the channel first. noise.wav then fails at the
// open and notes.txt at its ending, and bell.wav is not brought back.
TEST_F(PlaySoundFileTest, FailuresLeaveTheChannelClosed)
{
    for (const char *name : {"noise.wav", "notes.txt"}) {
        SCOPED_TRACE(name);
        PlaySoundFile(path("bell.wav"), "S1", 0, 0);
        PlaySoundFile(path(QString::fromUtf8(name)), "S1", 0, 0);
        EXPECT_FALSE(mediaLayer().isOpen(alias("S1")));
        EXPECT_FALSE(m_backend->isPlaying(alias("S1")));
    }
}

TEST_F(PlaySoundFileTest, SecondSoundInAChannelReplacesTheFirst)
{
    PlaySoundFile(path("bell.wav"), "S1", 0, 0);
    PlaySoundFile(path("chime.Mp3"), "S1", 0, 0);
    EXPECT_EQ(m_backend->fileIn(alias("S1")), path("chime.Mp3"));
    EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
    // Stays 0 because the first sound's close is sent before the second one's open.
    EXPECT_EQ(m_backend->opensOverOpenAlias, 0);
}

TEST_F(PlaySoundFileTest, ChannelsPlayTogetherUntilAllAreClosed)
{
    PlaySoundFile(path("bell.wav"), "S1", 0, 0);
    PlaySoundFile(path("chime.Mp3"), "S2", 0, 0);
    EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
    EXPECT_TRUE(m_backend->isPlaying(alias("S2")));

    CloseAllSounds();
    for (const char *channel : {"S1", "S2", "S3", "S4"})
        EXPECT_FALSE(mediaLayer().isOpen(alias(channel))) << channel;
    EXPECT_FALSE(m_backend->isOpen(alias("S1")));
    EXPECT_FALSE(m_backend->isOpen(alias("S2")));
}

// The four closes go out in channel order without a check whether anything is open.
TEST_F(PlaySoundFileTest, CloseAllSoundsWithNothingOpenOnlyAsks)
{
    CloseAllSounds();
    const QStringList expected = {"close " + alias("S1"), "close " + alias("S2"), "close " + alias("S3"),
                                  "close " + alias("S4")};
    EXPECT_EQ(mediaLayer().commands(), expected);
    EXPECT_TRUE(m_backend->openedFiles.isEmpty());
}

struct TimingCase
{
    const char *name;
    std::int16_t waitFlag;
    std::int16_t delayMs;
    std::int64_t returnsAfterMs; // at least, and within one poll of it
    bool playingAfter;
};

TEST_F(PlaySoundFileTest, WaitsForTheEndOnlyWhenAsked)
{
    const TimingCase cases[] = {
        {"at once, delay unused", 0, 500, 0, true},
        {"waiting (option button)", -1, 0, 1500, false},
        {"waiting, then the delay", 1, 250, 1750, false},
        {"negative delay is none", -1, -1, 1500, false},
    };
    for (const TimingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // With the clock back at 0, nowMs after the call is the time the call took. For flag 1 and
        // delay 250 that is 1500 + 250 = 1750.
        m_clock->nowMs = 0;
        m_clock->requests.clear();

        PlaySoundFile(path("long.wav"), "S2", c.waitFlag, c.delayMs);

        EXPECT_GE(m_clock->nowMs, c.returnsAfterMs);
        EXPECT_LE(m_clock->nowMs, c.returnsAfterMs + MediaLayer::WaitPollMs);
        EXPECT_EQ(m_backend->isPlaying(alias("S2")), c.playingAfter);
        // A delay of -1 must not reach the sleeper as a negative sleep.
        for (std::int32_t request : m_clock->requests)
            EXPECT_GE(request, 0);
    }
}

// A device that never reports the end must not hang the program, so the wait is bounded by the
// sound's length plus a grace, overrun by one poll at the most.
TEST_F(PlaySoundFileTest, StalledDeviceEndsTheWaitAfterAGrace)
{
    m_backend->neverEnds = true;
    PlaySoundFile(path("long.wav"), "S1", -1, 0);
    const std::int64_t limit = 1500 + MediaLayer::WaitGraceMs;
    EXPECT_GE(m_clock->nowMs, limit);
    EXPECT_LE(m_clock->nowMs, limit + MediaLayer::WaitPollMs);
    m_backend->neverEnds = false;
    EXPECT_FALSE(m_backend->isPlaying(alias("S1"))) << "the stalled sound is stopped";
}

} // namespace
