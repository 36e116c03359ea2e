#pragma once

#include "platform/MediaBackend.h"
#include "platform/MidiChunkCache.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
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
// moment it is played. The audio device is opened on the first open and kept
// until the end (the libraries themselves are loaded then, not at start);
// where there is no sound card at all SDL's silent "dummy" driver stands in,
// which still takes a sound's length to play it.
//
// Opening only checks the file (its kind and, from its own description, that
// it plays no longer than SoundLength::MaxSeconds, so no file can take more
// memory than that); the device and the decoding are left to a thread of their
// own, so that no open holds the user-interface thread. A sound played before
// its decoding has ended starts the moment it ends.
class SdlMixerBackend : public MediaBackend
{
public:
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
        std::uint64_t openNumber = 0;    // which open the decoding belongs to
        bool playWhenDecoded = false;
    };

    enum class DeviceState { NotOpened, Open, Failed };

    // Run as the application ends: no decoding may still run while the
    // libraries it calls are taken down.
    static void finishEveryDecoding();

    // On the decoder's thread.
    void decodeInto(const QString &alias, std::uint64_t openNumber, const QString &fileName, MediaKind kind,
                    const std::shared_ptr<std::promise<Chunk>> &result);
    bool ensureDeviceOpen();
    bool openDevice();
    void closeDevice();
    Chunk decode(const QString &fileName, MediaKind kind);

    // With m_mutex held.
    bool deviceOpen() const { return m_device.load() == DeviceState::Open; }
    void start(const Channel &channel, Mix_Chunk *chunk);
    void halt(const Channel &channel);
    Channel &channelFor(const QString &alias);
    std::shared_future<Chunk> pendingChunk(const QString &alias) const;

    std::atomic<DeviceState> m_device = DeviceState::NotOpened;
    // The device mixes in the tap's format: what starts is told to it.
    std::atomic<bool> m_tapped = false;
    const SdlMixerApi *m_sdl = nullptr; // set once, before the device state becomes Open
    mutable std::mutex m_mutex;         // the channels, and every call into the mixer
    QHash<QString, Channel> m_channels;
    std::uint64_t m_openCount = 0;
    std::function<void()> m_decodeGate;
    MidiChunkCache m_midiCache;
    // One thread: the device opens once, and the sounds decode in the order
    // they were opened. Last, so it is stopped first.
    QThreadPool m_decoder;
};
