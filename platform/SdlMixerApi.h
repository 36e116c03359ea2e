#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

// The entry points of SDL2 and SDL2_mixer that the sound player uses, taken
// from the two libraries when the first sound is opened rather than linked at
// start: SDL2_mixer brings some forty libraries (FluidSynth, PulseAudio, the
// codecs) whose loading would otherwise come before the first window. Each
// member is named after the function it stands for.
struct SdlMixerApi
{
    decltype(&::SDL_SetHint) SDL_SetHint;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_RWFromFile) SDL_RWFromFile;
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_Quit) Mix_Quit;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_QuerySpec) Mix_QuerySpec;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_SetSoundFonts) Mix_SetSoundFonts;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
    decltype(&::Mix_Playing) Mix_Playing;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_ChannelFinished) Mix_ChannelFinished;

    // Loaded on the first call and kept; null when either library or one of
    // its entry points is missing, which leaves the program without sound.
    static const SdlMixerApi *get();

    // A sound file decoded whole, or null.
    Mix_Chunk *loadFile(const char *fileName) const { return Mix_LoadWAV_RW(SDL_RWFromFile(fileName, "rb"), 1); }
};
