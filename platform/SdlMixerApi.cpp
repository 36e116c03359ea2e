/*
 * Fills a table of SDL function pointers at run time and hands out one shared copy. The table is
 * complete or not given at all, so a caller that has checked get() for null can call each member
 * without a further check.
 */
#include "platform/SdlMixerApi.h"

#include <QLibrary>

#include <optional>

namespace {

// The libraries' sonames: SDL2 keeps its binary interface within 2.x.
constexpr const char *kSdl = "libSDL2-2.0.so.0";
constexpr const char *kMixer = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool take(QLibrary &library, const char *name, Function &into)
{
    // The member's declared type drives the cast, and nothing compares it with the library at run
    // time: the name passed must be the member's own.
    into = reinterpret_cast<Function>(library.resolve(name));
    return into != nullptr;
}

std::optional<SdlMixerApi> load()
{
    // Kept loaded to the end: a chunk freed at exit still calls into it.
    static QLibrary sdl(QString::fromLatin1(kSdl));
    static QLibrary mixer(QString::fromLatin1(kMixer));
    if (!sdl.load() || !mixer.load())
        return std::nullopt;
    SdlMixerApi api{};
    // The chain stops at the first name not found, leaving the later members null from the `{}`
    // above; such a half-filled table is dropped below.
    const bool complete = take(sdl, "SDL_SetHint", api.SDL_SetHint) &&
                          take(sdl, "SDL_InitSubSystem", api.SDL_InitSubSystem) &&
                          take(sdl, "SDL_QuitSubSystem", api.SDL_QuitSubSystem) &&
                          take(sdl, "SDL_RWFromFile", api.SDL_RWFromFile) && take(mixer, "Mix_Init", api.Mix_Init) &&
                          take(mixer, "Mix_Quit", api.Mix_Quit) && take(mixer, "Mix_OpenAudio", api.Mix_OpenAudio) &&
                          take(mixer, "Mix_OpenAudioDevice", api.Mix_OpenAudioDevice) &&
                          take(mixer, "Mix_CloseAudio", api.Mix_CloseAudio) &&
                          take(mixer, "Mix_QuerySpec", api.Mix_QuerySpec) &&
                          take(mixer, "Mix_AllocateChannels", api.Mix_AllocateChannels) &&
                          take(mixer, "Mix_SetSoundFonts", api.Mix_SetSoundFonts) &&
                          take(mixer, "Mix_LoadWAV_RW", api.Mix_LoadWAV_RW) &&
                          take(mixer, "Mix_FreeChunk", api.Mix_FreeChunk) &&
                          take(mixer, "Mix_PlayChannelTimed", api.Mix_PlayChannelTimed) &&
                          take(mixer, "Mix_Playing", api.Mix_Playing) &&
                          take(mixer, "Mix_HaltChannel", api.Mix_HaltChannel) &&
                          take(mixer, "Mix_ChannelFinished", api.Mix_ChannelFinished);
    if (!complete)
        return std::nullopt;
    return api;
}

} // namespace

const SdlMixerApi *SdlMixerApi::get()
{
    // Initialised once, even when threads call together. A failed load is kept too, so later calls
    // return null without trying again. The pointer refers to this static: callers must not free
    // it.
    static const std::optional<SdlMixerApi> api = load();
    return api ? &*api : nullptr;
}
