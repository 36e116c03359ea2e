#pragma once

#include "platform/MediaBackend.h"
#include "platform/MidiChunkCache.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

struct Mix_Chunk;
struct SdlMixerApi;

// Sound through SDL2_mixer. Every alias gets a mixer channel of its own, so
// sounds under different aliases play at the same time; every sound, whatever
// its kind, is decoded into memory when it is opened, so that it starts the
// moment it is played. The audio device is opened on the first open (the
// libraries themselves are loaded then, not at start); where there is no sound
// card at all SDL's silent "dummy" driver stands in, which still takes a
// sound's length to play it.
//
// The device rests once no sound has played and no play has waited for half a
// second: SDL's audio thread mixes silence some ninety times a second for as
// long as the device is open, paused or not, so resting closes its output (the
// libraries, the mixer's settings and every decoded sound are kept) and the
// next play or decoding opens it again, which takes well under a millisecond
// and starts the sound with the first buffer of the new output.
//
// Opening only checks the file (its kind and, from its own description, that
// it plays no longer than SoundLength::MaxSeconds, so no file can take more
// memory than that); the device and the decoding are left to a thread of their
// own, so that no open holds the user-interface thread. A sound played before
// its decoding has ended starts the moment it ends.
class SdlMixerBackend : public MediaBackend
{
public:
    // How long the device stays open after the last sound: the sentences of
    // an announcement and a click's sounds follow each other closer than
    // this, and closing waits for the audio thread's buffer, which a sound
    // wanted meanwhile would wait for too.
    static constexpr std::chrono::milliseconds RestAfter{500};

    SdlMixerBackend();
    ~SdlMixerBackend() override;

    SdlMixerBackend(const SdlMixerBackend &) = delete;
    SdlMixerBackend &operator=(const SdlMixerBackend &) = delete;

    bool open(const QString &alias, const QString &fileName, MediaKind kind) override;
    void play(const QString &alias) override;
    // Also while the sound waits for its decoding to start it.
    bool isPlaying(const QString &alias) const override;
    // Waits for the decoding of the sound.
    std::int64_t lengthMs(const QString &alias) const override;
    void stop(const QString &alias) override;
    void close(const QString &alias) override;

    // The device's output is open and SDL's audio thread runs: while a sound
    // plays or waits to, and shortly after the last one has ended.
    bool deviceRunning() const;

    // The loudest sample of the sound open under the alias, 0 when none
    // (once it is decoded).
    int peakLevel(const QString &alias) const;
    // The cache once every sound opened so far is decoded.
    MidiChunkCache &midiCache();
    // Tests: runs on the decoder's thread before each decoding.
    void setDecodeGate(std::function<void()> gate);

    // The General MIDI SoundFont of the system, empty when none is installed.
    static QString findSoundFont(const QStringList &candidates = defaultSoundFonts());
    static QStringList defaultSoundFonts();

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;

    struct Channel
    {
        int mixChannel = -1;
        std::shared_future<Chunk> chunk; // valid while a sound is open
        bool playWhenDecoded = false;
    };

    // Resting: opened once, its output closed while nothing plays.
    enum class DeviceState { NotOpened, Open, Resting, Failed };

    // Run as the application ends: no decoding may still run while the
    // libraries it calls are taken down.
    static void finishEveryDecoding();
    // On the audio thread (or in a halt): a channel has ended.
    static void channelFinished(int mixChannel);

    // On the decoder's thread.
    void decodeInto(const QString &fileName, MediaKind kind, const std::shared_ptr<std::promise<Chunk>> &result);
    bool ensureDeviceOpen();
    bool openDevice();
    void closeDevice();
    // On the decoder's thread, each taking the lock.
    void restIfIdle();
    void wakeForPlays();
    // No rest waits from now on: the backend or the application ends.
    void endRests();
    Chunk decode(const QString &fileName, MediaKind kind);

    // With m_mutex held.
    bool deviceOpen() const { return m_device.load() == DeviceState::Open; }
    void start(const Channel &channel, Mix_Chunk *chunk);
    void startWaitingPlays();
    bool anySoundDue() const;
    bool anyDecodingWaits() const;
    bool wakeDevice();
    void restDevice();
    static bool decoded(const Channel &channel);
    void halt(const Channel &channel);
    Channel &channelFor(const QString &alias);
    std::shared_future<Chunk> pendingChunk(const QString &alias) const;

    std::atomic<DeviceState> m_device = DeviceState::NotOpened;
    // The device mixes in the tap's format: what starts is told to it.
    std::atomic<bool> m_tapped = false;
    const SdlMixerApi *m_sdl = nullptr; // set once, before the device state becomes Open
    mutable std::mutex m_mutex;         // the channels, the device's rests, and every call into the mixer
    std::condition_variable m_soundWanted; // an open or a play came while a rest waits
    bool m_ending = false;
    int m_frequency = 0;                // the output as first opened, which every reopening keeps
    std::uint16_t m_format = 0;
    int m_outputChannels = 0;
    QHash<QString, Channel> m_channels;
    std::function<void()> m_decodeGate;
    MidiChunkCache m_midiCache;
    // One thread: the device opens once, and the sounds decode in the order
    // they were opened. Last, so it is stopped first.
    QThreadPool m_decoder;
};
