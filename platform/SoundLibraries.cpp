/*
 * Formats the version macros of the SDL and SDL2_mixer headers, so the text is fixed at compile
 * time and needs neither library loaded.
 */
#include "platform/SoundLibraries.h"

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_version.h>

namespace SoundLibraries {

QString builtWith()
{
    return QStringLiteral("SDL2 %1.%2.%3, SDL2_mixer %4.%5.%6")
        .arg(SDL_MAJOR_VERSION)
        .arg(SDL_MINOR_VERSION)
        .arg(SDL_PATCHLEVEL)
        .arg(SDL_MIXER_MAJOR_VERSION)
        .arg(SDL_MIXER_MINOR_VERSION)
        .arg(SDL_MIXER_PATCHLEVEL);
}

} // namespace SoundLibraries
