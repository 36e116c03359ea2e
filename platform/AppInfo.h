#pragma once

#include <QString>

// The executable's base name (no folder, no extension), e.g. "482". It feeds
// the window captions, the sound channel aliases and the settings file name.
QString exeBaseName();

// The folder of the executable.
QString exeFolder();

// The title of every message box that names none of its own.
QString applicationTitle();
