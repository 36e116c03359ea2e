#pragma once

#include "platform/MediaBackend.h"
#include "platform/MidiChunkCache.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct Mix_Chunk;
struct SdlMixerApi;

// Sound through SDL2_mixer. Every alias gets a mixer channel of its own, so
// sounds under different aliases play at the same time; every sound, whatever
// its kind, is decoded into memory when it is opened, so that it starts the
// moment it is played. The audio device is opened on the first open and kept
// until the end (the libraries themselves are loaded then, not at start); where there is no sound card at all SDL's silent "dummy"
// driver stands in, which still takes a sound's length to play it.
class SdlMixerBackend : public MediaBackend
{
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;

    SdlMixerBackend(const SdlMixerBackend &) = delete;
    SdlMixerBackend &operator=(const SdlMixerBackend &) = delete;

    bool open(const QString &alias, const QString &fileName, MediaKind kind) override;
    void play(const QString &alias) override;
    bool isPlaying(const QString &alias) const override;
    std::int64_t lengthMs(const QString &alias) const override;
    void stop(const QString &alias) override;
    void close(const QString &alias) override;

    // The loudest sample of the sound open under the alias, 0 when none.
    int peakLevel(const QString &alias) const;
    MidiChunkCache &midiCache() { return m_midiCache; }

    // The General MIDI SoundFont of the system, empty when none is installed.
    static QString findSoundFont(const QStringList &candidates = defaultSoundFonts());
    static QStringList defaultSoundFonts();

private:
    struct Channel
    {
        int mixChannel = -1;
        std::shared_ptr<Mix_Chunk> chunk;
    };

    enum class DeviceState { NotOpened, Open, Failed };

    bool ensureDeviceOpen();
    bool openDevice();
    void closeDevice();
    Channel &channelFor(const QString &alias);
    const Mix_Chunk *chunkOf(const QString &alias) const;
    std::shared_ptr<Mix_Chunk> decode(const QString &fileName, MediaKind kind);

    DeviceState m_device = DeviceState::NotOpened;
    const SdlMixerApi *m_sdl = nullptr; // set once the device is open
    QHash<QString, Channel> m_channels;
    MidiChunkCache m_midiCache;
};
