#pragma once

#include <QString>

// The sound libraries the program plays through, for the version window:
// the versions it was built against (they are loaded with the first sound,
// so the ones in use may be newer within their binary interface).
namespace SoundLibraries {

QString builtWith();

} // namespace SoundLibraries
