#include "platform/SdlMixerBackend.h"

#include "platform/MixTap.h"
#include "platform/SdlMixerApi.h"
#include "platform/SoundLength.h"
#include "platform/SoundSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int SampleRate = MixTap::SampleRate;
constexpr int OutputChannels = MixTap::Channels;
// About 12 ms at 44.1 kHz: short enough that a key click sounds with the key.
constexpr int BufferFrames = 512;

bool driverChosenByUser()
{
    return !qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER");
}

std::mutex &liveMutex()
{
    static std::mutex mutex;
    return mutex;
}

QSet<SdlMixerBackend *> &liveBackends()
{
    static QSet<SdlMixerBackend *> backends;
    return backends;
}

} // namespace

SdlMixerBackend::SdlMixerBackend()
{
    m_decoder.setMaxThreadCount(1);
    m_decoder.setExpiryTimeout(-1);
    static const bool registered = (qAddPostRoutine(&SdlMixerBackend::finishEveryDecoding), true);
    (void)registered;
    const std::lock_guard lock(liveMutex());
    liveBackends().insert(this);
}

SdlMixerBackend::~SdlMixerBackend()
{
    {
        const std::lock_guard lock(liveMutex());
        liveBackends().remove(this);
    }
    m_decoder.waitForDone();
    if (deviceOpen()) {
        m_sdl->Mix_HaltChannel(-1);
        m_channels.clear();
        m_midiCache.clear();
        closeDevice();
    }
}

QStringList SdlMixerBackend::defaultSoundFonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
            QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/soundfonts/default.sf2")};
}

QString SdlMixerBackend::findSoundFont(const QStringList &candidates)
{
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const QString &path) { return QFileInfo(path).isFile(); });
    return found == candidates.end() ? QString() : *found;
}

bool SdlMixerBackend::open(const QString &alias, const QString &fileName, MediaKind kind)
{
    if (m_device.load() == DeviceState::Failed)
        return false;
    close(alias);
    // SDL would take any format it knows, whatever the ending said.
    if (!SoundSignature::fileMatches(fileName, kind) || !SoundLength::withinBound(fileName, kind))
        return false;
    auto result = std::make_shared<std::promise<Chunk>>();
    std::uint64_t openNumber = 0;
    {
        const std::lock_guard lock(m_mutex);
        Channel &channel = channelFor(alias);
        channel.chunk = result->get_future().share();
        channel.openNumber = openNumber = ++m_openCount;
        channel.playWhenDecoded = false;
    }
    m_decoder.start([this, alias, openNumber, fileName, kind, result] {
        decodeInto(alias, openNumber, fileName, kind, result);
    });
    return true;
}

// The decoding goes on outside the lock; only what it found is handed over
// under it, and played when the sound's play came before it.
void SdlMixerBackend::decodeInto(const QString &alias, std::uint64_t openNumber, const QString &fileName,
                                 MediaKind kind, const std::shared_ptr<std::promise<Chunk>> &result)
{
    std::function<void()> gate;
    {
        const std::lock_guard lock(m_mutex);
        gate = m_decodeGate;
    }
    if (gate)
        gate();
    const Chunk chunk = ensureDeviceOpen() ? decode(fileName, kind) : nullptr;
    result->set_value(chunk);
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || found->openNumber != openNumber || !found->playWhenDecoded)
        return;
    found->playWhenDecoded = false;
    if (chunk)
        start(*found, chunk.get());
}

void SdlMixerBackend::play(const QString &alias)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || !found->chunk.valid())
        return;
    halt(*found);
    if (found->chunk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        found->playWhenDecoded = true;
        return;
    }
    if (const Chunk &chunk = found->chunk.get())
        start(*found, chunk.get());
}

bool SdlMixerBackend::isPlaying(const QString &alias) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.constFind(alias);
    if (found == m_channels.constEnd() || !found->chunk.valid())
        return false;
    if (found->playWhenDecoded)
        return true;
    return deviceOpen() && found->chunk.wait_for(std::chrono::seconds(0)) == std::future_status::ready
           && found->chunk.get() && m_sdl->Mix_Playing(found->mixChannel);
}

std::int64_t SdlMixerBackend::lengthMs(const QString &alias) const
{
    const std::shared_future<Chunk> pending = pendingChunk(alias);
    const Mix_Chunk *chunk = pending.valid() ? pending.get().get() : nullptr;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const std::lock_guard lock(m_mutex);
    if (!chunk || !m_sdl->Mix_QuerySpec(&frequency, &format, &channels))
        return 0;
    const std::int64_t bytesPerSecond = std::int64_t(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? std::int64_t(chunk->alen) * 1000 / bytesPerSecond : 0;
}

void SdlMixerBackend::stop(const QString &alias)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(alias);
    if (found == m_channels.end())
        return;
    found->playWhenDecoded = false;
    halt(*found);
}

// Halting first matters: the chunk must not be freed while the mixer still reads it.
void SdlMixerBackend::close(const QString &alias)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || !found->chunk.valid())
        return;
    found->playWhenDecoded = false;
    halt(*found);
    found->chunk = {};
}

int SdlMixerBackend::peakLevel(const QString &alias) const
{
    const std::shared_future<Chunk> pending = pendingChunk(alias);
    const Mix_Chunk *chunk = pending.valid() ? pending.get().get() : nullptr;
    if (!chunk)
        return 0;
    const auto *samples = reinterpret_cast<const Sint16 *>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

void SdlMixerBackend::finishEveryDecoding()
{
    const std::lock_guard lock(liveMutex());
    for (SdlMixerBackend *backend : std::as_const(liveBackends()))
        backend->m_decoder.waitForDone();
}

void SdlMixerBackend::setDecodeGate(std::function<void()> gate)
{
    const std::lock_guard lock(m_mutex);
    m_decodeGate = std::move(gate);
}

MidiChunkCache &SdlMixerBackend::midiCache()
{
    m_decoder.waitForDone();
    return m_midiCache;
}

bool SdlMixerBackend::ensureDeviceOpen()
{
    if (m_device == DeviceState::NotOpened)
        m_device = openDevice() ? DeviceState::Open : DeviceState::Failed;
    return m_device == DeviceState::Open;
}

// Without a sound card (a server, a CI machine) the ordinary drivers all fail;
// the silent driver then keeps every sound, synchronous plays included, taking
// its real time, so the program behaves the same, only quietly.
bool SdlMixerBackend::openDevice()
{
    m_sdl = SdlMixerApi::get();
    if (!m_sdl)
        return false;
    const SdlMixerApi &sdl = *m_sdl;
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto tryOpen = [this, &sdl] {
        if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (sdl.Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, BufferFrames) == 0) {
            // A device that took another rate or channel count decodes into
            // that: the tap knows the one format only.
            int frequency = 0;
            Uint16 format = 0;
            int channels = 0;
            m_tapped = sdl.Mix_QuerySpec(&frequency, &format, &channels) && frequency == SampleRate &&
                       format == AUDIO_S16SYS && channels == OutputChannels;
            return true;
        }
        sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    // Debian's SDL2_mixer reads no SoundFont from the environment by itself.
    const QString soundFont = findSoundFont();
    if (!soundFont.isEmpty())
        sdl.Mix_SetSoundFonts(QFile::encodeName(soundFont).constData());
    sdl.Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    if (tryOpen())
        return true;
    if (driverChosenByUser())
        return false;
    sdl.SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return tryOpen();
}

void SdlMixerBackend::closeDevice()
{
    m_sdl->Mix_CloseAudio();
    m_sdl->Mix_Quit();
    m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::start(const Channel &channel, Mix_Chunk *chunk)
{
    if (m_sdl->Mix_AllocateChannels(-1) <= channel.mixChannel)
        m_sdl->Mix_AllocateChannels(channel.mixChannel + 1);
    m_sdl->Mix_HaltChannel(channel.mixChannel);
    m_sdl->Mix_PlayChannelTimed(channel.mixChannel, chunk, 0, -1);
    if (m_tapped)
        MixTap::instance().started(channel.mixChannel, reinterpret_cast<const std::int16_t *>(chunk->abuf),
                                   chunk->alen / sizeof(std::int16_t));
}

void SdlMixerBackend::halt(const Channel &channel)
{
    if (deviceOpen() && m_sdl->Mix_AllocateChannels(-1) > channel.mixChannel) {
        m_sdl->Mix_HaltChannel(channel.mixChannel);
        MixTap::instance().halted(channel.mixChannel);
    }
}

SdlMixerBackend::Channel &SdlMixerBackend::channelFor(const QString &alias)
{
    auto found = m_channels.find(alias);
    if (found != m_channels.end())
        return *found;
    Channel channel;
    channel.mixChannel = int(m_channels.size());
    return *m_channels.insert(alias, channel);
}

std::shared_future<SdlMixerBackend::Chunk> SdlMixerBackend::pendingChunk(const QString &alias) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.constFind(alias);
    return found == m_channels.constEnd() ? std::shared_future<Chunk>() : found->chunk;
}

SdlMixerBackend::Chunk SdlMixerBackend::decode(const QString &fileName, MediaKind kind)
{
    if (kind == MediaKind::Sequencer)
        return m_midiCache.load(fileName);
    Mix_Chunk *chunk = m_sdl->loadFile(QFile::encodeName(fileName).constData());
    if (!chunk)
        return nullptr;
    return Chunk(chunk, m_sdl->Mix_FreeChunk);
}
