#pragma once

#include <QString>

// Where the program's bundled data lives: the demo routes, the sounds, the
// panel pictures and the sample ticket plug-ins. An installed program keeps
// them in <prefix>/share/<program>/, found from the executable so that a
// moved installation still finds its own; a program run from its build tree
// uses the source tree's assets.
namespace DataFolders {

// The program's folder under share/ ("482").
QString shareName();

// The installed folder of `name` ("routes", "sounds", ...), or the source
// tree's when the program is not installed; empty when neither exists.
QString dataFolder(const QString &name);

// True when the executable sits in a bin/ folder beside share/<program>/:
// an installed program, which keeps its settings in the user's
// configuration folder even where it could write beside itself.
bool runsInstalled();

// The same rules for a given executable folder and source asset folder.
QString dataFolderFor(const QString &exeFolder, const QString &sourceAssets, const QString &name);
bool installedLayout(const QString &exeFolder);

} // namespace DataFolders
