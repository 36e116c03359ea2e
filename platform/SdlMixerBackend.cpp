#include "platform/SdlMixerBackend.h"

#include "platform/SdlMixerApi.h"
#include "platform/SoundSignature.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
// About 12 ms at 44.1 kHz: short enough that a key click sounds with the key.
constexpr int BufferFrames = 512;

bool driverChosenByUser()
{
    return !qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER");
}

} // namespace

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend()
{
    if (m_device == DeviceState::Open) {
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
    if (!ensureDeviceOpen())
        return false;
    close(alias);
    auto chunk = decode(fileName, kind);
    if (!chunk)
        return false;
    channelFor(alias).chunk = std::move(chunk);
    return true;
}

void SdlMixerBackend::play(const QString &alias)
{
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || !found->chunk)
        return;
    m_sdl->Mix_HaltChannel(found->mixChannel);
    m_sdl->Mix_PlayChannelTimed(found->mixChannel, found->chunk.get(), 0, -1);
}

bool SdlMixerBackend::isPlaying(const QString &alias) const
{
    const auto found = m_channels.constFind(alias);
    return found != m_channels.constEnd() && found->chunk && m_sdl->Mix_Playing(found->mixChannel);
}

std::int64_t SdlMixerBackend::lengthMs(const QString &alias) const
{
    const Mix_Chunk *chunk = chunkOf(alias);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!chunk || !m_sdl->Mix_QuerySpec(&frequency, &format, &channels))
        return 0;
    const std::int64_t bytesPerSecond = std::int64_t(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0 ? std::int64_t(chunk->alen) * 1000 / bytesPerSecond : 0;
}

void SdlMixerBackend::stop(const QString &alias)
{
    const auto found = m_channels.constFind(alias);
    if (found != m_channels.constEnd())
        m_sdl->Mix_HaltChannel(found->mixChannel);
}

// Halting first matters: the chunk must not be freed while the mixer still reads it.
void SdlMixerBackend::close(const QString &alias)
{
    const auto found = m_channels.find(alias);
    if (found == m_channels.end() || !found->chunk)
        return;
    m_sdl->Mix_HaltChannel(found->mixChannel);
    found->chunk.reset();
}

int SdlMixerBackend::peakLevel(const QString &alias) const
{
    const Mix_Chunk *chunk = chunkOf(alias);
    if (!chunk)
        return 0;
    const auto *samples = reinterpret_cast<const Sint16 *>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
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
    auto tryOpen = [&sdl] {
        if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (sdl.Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, BufferFrames) == 0)
            return true;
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

SdlMixerBackend::Channel &SdlMixerBackend::channelFor(const QString &alias)
{
    auto found = m_channels.find(alias);
    if (found != m_channels.end())
        return *found;
    Channel channel;
    channel.mixChannel = int(m_channels.size());
    if (m_sdl->Mix_AllocateChannels(-1) <= channel.mixChannel)
        m_sdl->Mix_AllocateChannels(channel.mixChannel + 1);
    return *m_channels.insert(alias, channel);
}

const Mix_Chunk *SdlMixerBackend::chunkOf(const QString &alias) const
{
    const auto found = m_channels.constFind(alias);
    return found == m_channels.constEnd() ? nullptr : found->chunk.get();
}

std::shared_ptr<Mix_Chunk> SdlMixerBackend::decode(const QString &fileName, MediaKind kind)
{
    if (kind == MediaKind::Sequencer)
        return m_midiCache.load(fileName);
    // SDL would take any format it knows, whatever the ending said.
    if (!SoundSignature::fileMatches(fileName, kind))
        return nullptr;
    Mix_Chunk *chunk = m_sdl->loadFile(QFile::encodeName(fileName).constData());
    if (!chunk)
        return nullptr;
    return std::shared_ptr<Mix_Chunk>(chunk, m_sdl->Mix_FreeChunk);
}
