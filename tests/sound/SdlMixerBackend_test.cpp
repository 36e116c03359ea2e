#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"
#include "platform/SdlMixerBackend.h"
#include "platform/SystemClock.h"
#include "sound/mdlSndAPI.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

// Real decoding and playing through SDL2_mixer (the silent driver on a machine
// without sound), with the demo sounds of the program.
class SdlMixerBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<SdlMixerBackend>();
        m_backend = backend.get();
        mediaLayer().setBackend(std::move(backend));
        mediaLayer().setSleeper(std::make_unique<SystemClock>());
    }

    void TearDown() override { CloseAllSounds(); }

    static QString asset(const char *name)
    {
        return QStringLiteral(LUMICA_ASSET_DIR "/sounds/") + QLatin1String(name);
    }
    static QString alias(const char *channel) { return exeBaseName() + QLatin1String(channel); }

    SdlMixerBackend *m_backend = nullptr;
};

struct KindCase
{
    const char *file;
    std::int64_t minLengthMs;
    std::int64_t maxLengthMs;
};

TEST_F(SdlMixerBackendTest, DecodesEachKindAndWaitsForItsEnd)
{
    const KindCase cases[] = {
        {"keyclick.wav", 35, 45},
        {"step.mp3", 1900, 2300},
        // the rendered chime with its inaudible tail cut, not the 4 s of the raw rendering
        {"routeset.mid", 1000, 3000},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.file);
        QElapsedTimer timer;
        timer.start();

        PlaySoundFile(asset(c.file), "S1", -1, 0);

        const std::int64_t elapsedMs = timer.elapsed();
        ASSERT_TRUE(mediaLayer().isOpen(alias("S1")));
        const std::int64_t lengthMs = m_backend->lengthMs(alias("S1"));
        EXPECT_GE(lengthMs, c.minLengthMs);
        EXPECT_LE(lengthMs, c.maxLengthMs);
        // Only a lower bound, and a loose one: a slow machine takes longer, never shorter.
        EXPECT_GE(elapsedMs, lengthMs * 8 / 10);
        EXPECT_FALSE(m_backend->isPlaying(alias("S1")));
    }
}

TEST_F(SdlMixerBackendTest, MidiIsRenderedOnceAtTheLevelOfOtherSounds)
{
    PlaySoundFile(asset("routeset.mid"), "S1", 0, 0);
    PlaySoundFile(asset("routeset.mid"), "S2", 0, 0);
    EXPECT_EQ(m_backend->midiCache().renderCount(), 1);
    // Rendered as is, this chime peaks near 2000; the wave chimes near 25000.
    EXPECT_GE(m_backend->peakLevel(alias("S1")), 8000);
    EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
    EXPECT_TRUE(m_backend->isPlaying(alias("S2")));
}

TEST_F(SdlMixerBackendTest, ChannelsPlayTogetherUntilClosed)
{
    PlaySoundFile(asset("preannounce.wav"), "S1", 0, 0);
    PlaySoundFile(asset("step.mp3"), "S2", 0, 0);
    EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
    EXPECT_TRUE(m_backend->isPlaying(alias("S2")));

    CloseAllSounds();
    EXPECT_FALSE(m_backend->isPlaying(alias("S1")));
    EXPECT_FALSE(m_backend->isPlaying(alias("S2")));
}

TEST_F(SdlMixerBackendTest, OpensAFileWithAnOddName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a folder"));
    const QString odd = dir.filePath(QStringLiteral("a folder/say \"hi\" to 鐘's click.wav"));
    ASSERT_TRUE(QFile::copy(asset("keyclick.wav"), odd));
    PlaySoundFile(odd, "S1", 0, 0);
    EXPECT_TRUE(mediaLayer().isOpen(alias("S1")));
}

TEST_F(SdlMixerBackendTest, UndecodableFilesOpenNothing)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile wave(asset("keyclick.wav"));
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    const QString files[] = {
        write("text.wav", "this is not a sound\n"),
        write("text.mp3", "this is not a sound\n"),
        write("text.mid", "this is not a sound\n"),
        write("wave.mid", wave.readAll()), // a sequencer wants MIDI, not any sound
        write("empty.wav", QByteArray()),
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        PlaySoundFile(file, "S1", -1, 0);
        EXPECT_FALSE(mediaLayer().isOpen(alias("S1")));
    }
}

TEST_F(SdlMixerBackendTest, ASoundWhoseContentDoesNotMatchItsEndingOpensNothing)
{
    QTemporaryDir dir;
    const auto copyAs = [&dir](const char *asset, const char *name) {
        const QString to = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(SdlMixerBackendTest::asset(asset), to));
        return to;
    };
    const QString files[] = {
        copyAs("step.mp3", "mpeg.wav"),
        copyAs("routeset.mid", "midi.wav"), // would play faintly and block a waiting play
        copyAs("keyclick.wav", "wave.mp3"),
        copyAs("routeset.mid", "midi.mp3"),
    };
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QElapsedTimer timer;
        timer.start();
        PlaySoundFile(file, "S1", -1, 0);
        EXPECT_FALSE(mediaLayer().isOpen(alias("S1")));
        EXPECT_FALSE(m_backend->open(alias("S2"), file, file.endsWith("wav") ? MediaKind::WaveAudio : MediaKind::MpegVideo));
    }
    // Each of them opens under its own ending.
    EXPECT_TRUE(m_backend->open(alias("S2"), copyAs("step.mp3", "step.mp3"), MediaKind::MpegVideo));
}

TEST_F(SdlMixerBackendTest, SpecialFilesOpenNothing)
{
    QTemporaryDir dir;
    const QString zero = dir.filePath(QStringLiteral("zero.wav"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString fifo = dir.filePath(QStringLiteral("fifo.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &file : {zero, fifo}) {
        PlaySoundFile(file, "S1", -1, 0);
        EXPECT_FALSE(mediaLayer().isOpen(alias("S1"))) << file.toStdString();
    }
}

// The resident memory of this process in MiB, from the kernel's own account.
qint64 residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return 0;
}

// What the plays below may add to the resident memory. Under AddressSanitizer
// freed memory stays resident in its quarantine, so every buffer the checks
// read counts (some 75 MiB here); the MPEG stream decoded at each of its six
// plays (some 50 MiB each) still goes far past that bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kUndecodedMiB = 150;
#else
constexpr qint64 kUndecodedMiB = 50;
#endif

// A 37-byte MIDI whose one note lasts days, a 2 GB sparse wave with a true
// header and an MPEG stream of some five minutes: each, as the reset, stepping
// and announcement sounds, waited for or not, is refused before any decoding
// as a failed open is, and takes no memory.
TEST_F(SdlMixerBackendTest, ASoundBeyondTheBoundIsNeverDecoded)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char *name, const QByteArray &bytes, qint64 size = 0) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > 0) {
            EXPECT_TRUE(file.resize(size));
        }
        return file.fileName();
    };
    const QByteArray days("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x78"
                          "MTrk\x00\x00\x00\x0F\x00\x90\x3C\x40\xFF\xFF\xFF\x7F\x80\x3C\x00\x00\xFF\x2F\x00", 37);
    const QByteArray wave("RIFF\xF8\xFF\xFF\x7FWAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00\x10\xB1\x02\x00"
                          "\x04\x00\x10\x00" "data\xD4\xFF\xFF\x7F", 44);
    const QByteArray frame = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\0');
    const QString files[] = {
        write("days.mid", days),
        write("sparse.wav", wave, qint64(0x7FFFFFFF) + 8),
        write("long.mp3", frame.repeated(12000)),
    };
    const qint64 before = residentMiB();
    const int renders = m_backend->midiCache().renderCount();
    for (const QString &file : files) {
        for (const char *channel : {"S1", "S2", "S3"}) {
            for (int wait : {0, -1}) {
                SCOPED_TRACE(file.toStdString() + " " + channel + " wait " + std::to_string(wait));
                PlaySoundFile(file, channel, wait, 0);
                EXPECT_FALSE(mediaLayer().isOpen(alias(channel)));
            }
        }
    }
    EXPECT_EQ(m_backend->midiCache().renderCount(), renders);
    EXPECT_LT(residentMiB() - before, kUndecodedMiB);
}

// Opening returns before the sound is decoded: the decoding (and the first
// open of the audio device) runs on a thread of its own, and a play given
// meanwhile starts when it ends.
TEST_F(SdlMixerBackendTest, DecodingRunsOffTheCallersThread)
{
    std::promise<void> open;
    std::shared_future<void> gateOpen = open.get_future().share();
    auto decoder = std::make_shared<std::promise<std::thread::id>>();
    std::future<std::thread::id> decoderThread = decoder->get_future();
    auto once = std::make_shared<std::once_flag>();
    m_backend->setDecodeGate([gateOpen, decoder, once] {
        std::call_once(*once, [&decoder] { decoder->set_value(std::this_thread::get_id()); });
        // Only a watchdog: a gate run on the caller's thread would otherwise hang the test.
        gateOpen.wait_for(std::chrono::seconds(20));
    });
    PlaySoundFile(asset("preannounce.wav"), "S1", 0, 0);
    EXPECT_TRUE(mediaLayer().isOpen(alias("S1")));
    EXPECT_TRUE(m_backend->isPlaying(alias("S1"))) << "waiting for its decoding counts as playing";
    open.set_value();
    EXPECT_NE(decoderThread.get(), std::this_thread::get_id());
    EXPECT_GT(m_backend->lengthMs(alias("S1")), 0);
    EXPECT_TRUE(m_backend->isPlaying(alias("S1"))) << "the play given before the decoding ended";
    m_backend->setDecodeGate({});
}

// Waits, with the sounds playing in real time on their own threads, until the
// condition holds; false when it did not within a generous bound.
bool eventually(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// SDL's audio thread runs while its device is open, paused or not: the device
// rests (its output closed) whenever nothing plays and no play waits, whichever
// way the last sound ended, and wakes for the next sound, which then plays.
TEST_F(SdlMixerBackendTest, TheDeviceRestsWhileNothingPlaysAndWakesForTheNextSound)
{
    struct EndCase
    {
        const char *name;
        std::function<void()> end; // ends the sound playing in S1
        bool staysOpen;
    };
    const EndCase ends[] = {
        {"ended by itself", [] {}, true},
        {"stopped", [] { mediaLayer().stop(alias("S1")); }, true},
        {"closed", [] { CloseAllSounds(); }, false},
        {"replaced by a sound that is not played", [] {
             mediaLayer().close(alias("S1"));
             mediaLayer().open(asset("keyclick.wav"), MediaKind::WaveAudio, alias("S1"));
         }, true},
    };
    for (const EndCase &c : ends) {
        SCOPED_TRACE(c.name);
        PlaySoundFile(asset("preannounce.wav"), "S1", 0, 0);
        ASSERT_TRUE(eventually([this] { return m_backend->deviceRunning(); }));
        EXPECT_TRUE(m_backend->isPlaying(alias("S1")));
        c.end();
        EXPECT_TRUE(eventually([this] { return !m_backend->deviceRunning(); }));
        EXPECT_FALSE(m_backend->isPlaying(alias("S1")));
        if (c.staysOpen) {
            EXPECT_GT(m_backend->lengthMs(alias("S1")), 0) << "the sound stays decoded while the device rests";
        }
    }

    // Played while the device rests, an open sound starts, sounds to its end,
    // and the device rests again after it.
    PlaySoundFile(asset("keyclick.wav"), "S2", 0, 0);
    ASSERT_TRUE(eventually([this] { return !m_backend->deviceRunning(); }));
    mediaLayer().play(alias("S2"), PlayMode::ReturnAtOnce);
    EXPECT_TRUE(m_backend->isPlaying(alias("S2")));
    EXPECT_TRUE(eventually([this] { return m_backend->deviceRunning(); }));
    EXPECT_TRUE(eventually([this] { return !m_backend->isPlaying(alias("S2")); }));
    EXPECT_TRUE(eventually([this] { return !m_backend->deviceRunning(); }));

    // A waiting play after a rest still takes its sound's length.
    QElapsedTimer timer;
    timer.start();
    PlaySoundFile(asset("keyclick.wav"), "S3", -1, 0);
    EXPECT_GE(timer.elapsed(), m_backend->lengthMs(alias("S3")) * 8 / 10);
}

// One sound ending leaves the device running for another that still plays.
TEST_F(SdlMixerBackendTest, TheDeviceRunsWhileAnyChannelPlays)
{
    PlaySoundFile(asset("step.mp3"), "S2", 0, 0);
    PlaySoundFile(asset("keyclick.wav"), "S1", -1, 0);
    ASSERT_TRUE(m_backend->isPlaying(alias("S2")));
    // Time for the rest the end of S1 asked for to have been weighed.
    std::this_thread::sleep_for(SdlMixerBackend::RestAfter * 2);
    EXPECT_TRUE(m_backend->deviceRunning());
    EXPECT_TRUE(m_backend->isPlaying(alias("S2")));
    mediaLayer().stop(alias("S2"));
    EXPECT_TRUE(eventually([this] { return !m_backend->deviceRunning(); }));
}

} // namespace
