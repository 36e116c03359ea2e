#include "platform/SdlMixerBackend.h"

#include "platform/AlsaMessages.h"
#include "platform/MixTap.h"
#include "platform/SdlMixerApi.h"
#include "platform/SoundLength.h"
#include "platform/SoundSignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QScopeGuard>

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

// The backend whose device the mixer's one "channel finished" callback
// reports to: SDL_mixer drives a single device for the whole process.
std::atomic<SdlMixerBackend *> &deviceOwner()
{
    static std::atomic<SdlMixerBackend *> owner{nullptr};
    return owner;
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
    endRests();
    m_decoder.waitForDone();
    const DeviceState state = m_device.load();
    if (state != DeviceState::Open && state != DeviceState::Resting)
        return;
    // No channel's end may hand a rest to this backend from now on; the
    // callback's own lock waits for a mix that is reporting one.
    SdlMixerBackend *self = this;
    deviceOwner().compare_exchange_strong(self, nullptr);
    m_sdl->Mix_ChannelFinished(nullptr);
    m_decoder.waitForDone();
    if (deviceOpen())
        m_sdl->Mix_HaltChannel(-1);
    m_channels.clear();
    m_midiCache.clear();
    closeDevice();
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
    {
        const std::lock_guard lock(m_mutex);
        Channel &channel = channelFor(alias);
        channel.chunk = result->get_future().share();
        channel.playWhenDecoded = false;
    }
    m_soundWanted.notify_all();
    m_decoder.start([this, fileName, kind, result] { decodeInto(fileName, kind, result); });
    return true;
}

// The decoding goes on outside the lock; only what it found is handed over
// under it, and played when the sound's play came before it (a channel opened
// again meanwhile waits for its own decoding).
void SdlMixerBackend::decodeInto(const QString &fileName, MediaKind kind,
                                 const std::shared_ptr<std::promise<Chunk>> &result)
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
    {
        const std::lock_guard lock(m_mutex);
        if (!deviceOpen())
            return;
        startWaitingPlays();
    }
    // Opened to decode a sound nobody may play: it rests unless one plays.
    restIfIdle();
}

void SdlMixerBackend::play(const QString &alias)
{
    // Told once the play is in the books and the lock is let go.
    const auto tell = qScopeGuard([this] { m_soundWanted.notify_all(); });
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || !found->chunk.valid())
        return;
    halt(*found);
    if (found->chunk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        found->playWhenDecoded = true;
        return;
    }
    const Chunk &chunk = found->chunk.get();
    if (!chunk)
        return;
    if (m_device.load() == DeviceState::Resting) {
        // Woken on the decoder's thread, behind any decoding, so this one waits for nothing.
        found->playWhenDecoded = true;
        m_decoder.start([this] { wakeForPlays(); });
        return;
    }
    start(*found, chunk.get());
}

bool SdlMixerBackend::deviceRunning() const
{
    return m_device.load() == DeviceState::Open;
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
    const std::lock_guard lock(m_mutex);
    if (!chunk)
        return 0;
    // The output as it was opened: while the device rests the mixer knows none.
    const std::int64_t bytesPerSecond =
        std::int64_t(m_frequency) * m_outputChannels * (SDL_AUDIO_BITSIZE(m_format) / 8);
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
    for (SdlMixerBackend *backend : std::as_const(liveBackends())) {
        backend->endRests();
        backend->m_decoder.waitForDone();
    }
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
    if (m_device == DeviceState::Resting) {
        const std::lock_guard lock(m_mutex);
        wakeDevice();
    }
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
    AlsaMessages::applyBeforeOpening();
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
    const bool opened = tryOpen() || (!driverChosenByUser() && (sdl.SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"), tryOpen()));
    if (!opened)
        return false;
    sdl.Mix_QuerySpec(&m_frequency, &m_format, &m_outputChannels);
    deviceOwner() = this;
    sdl.Mix_ChannelFinished(&SdlMixerBackend::channelFinished);
    return true;
}

void SdlMixerBackend::closeDevice()
{
    if (deviceOpen())
        m_sdl->Mix_CloseAudio();
    m_sdl->Mix_Quit();
    m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::channelFinished(int)
{
    if (SdlMixerBackend *owner = deviceOwner().load())
        owner->m_decoder.start([owner] { owner->restIfIdle(); });
}

// Any open or play meanwhile ends the wait at once, so a decoding queued
// behind this waits for nothing.
void SdlMixerBackend::restIfIdle()
{
    std::unique_lock lock(m_mutex);
    const auto wanted = [this] { return m_ending || !deviceOpen() || anySoundDue() || anyDecodingWaits(); };
    if (m_soundWanted.wait_for(lock, RestAfter, wanted))
        return;
    restDevice();
}

void SdlMixerBackend::endRests()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_soundWanted.notify_all();
}

bool SdlMixerBackend::anyDecodingWaits() const
{
    for (const Channel &channel : m_channels) {
        if (channel.chunk.valid() && !decoded(channel))
            return true;
    }
    return false;
}

void SdlMixerBackend::wakeForPlays()
{
    const std::lock_guard lock(m_mutex);
    if (m_device.load() == DeviceState::Resting && !wakeDevice()) {
        // No output to play them on: they end here rather than wait for ever.
        for (Channel &channel : m_channels)
            channel.playWhenDecoded = channel.playWhenDecoded && !decoded(channel);
        return;
    }
    startWaitingPlays();
}

// Exactly the output first opened, so every sound decoded for it plays as it was.
bool SdlMixerBackend::wakeDevice()
{
    if (m_sdl->Mix_OpenAudioDevice(m_frequency, m_format, m_outputChannels, BufferFrames, nullptr, 0) != 0)
        return false;
    m_sdl->Mix_ChannelFinished(&SdlMixerBackend::channelFinished);
    m_device = DeviceState::Open;
    return true;
}

void SdlMixerBackend::restDevice()
{
    m_sdl->Mix_CloseAudio();
    m_device = DeviceState::Resting;
}

bool SdlMixerBackend::anySoundDue() const
{
    for (const Channel &channel : m_channels) {
        if (channel.playWhenDecoded)
            return true;
    }
    return m_sdl->Mix_Playing(-1) > 0;
}

void SdlMixerBackend::startWaitingPlays()
{
    for (Channel &channel : m_channels) {
        if (!channel.playWhenDecoded || !decoded(channel))
            continue;
        channel.playWhenDecoded = false;
        if (const Chunk &chunk = channel.chunk.get())
            start(channel, chunk.get());
    }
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

bool SdlMixerBackend::decoded(const Channel &channel)
{
    return channel.chunk.valid() && channel.chunk.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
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
