#pragma once

#include <QString>

// Where the program's bundled data lives: the demo routes, the sounds, the
// panel pictures and the sample ticket plug-ins; and its loadable modules. Both places are found from
// the executable, never from a folder fixed when it was built: an installed
// program keeps them in <prefix>/share/<program>/ (so a moved installation
// still finds its own); a program run from its build tree reads the file
// lumica-assets.path beside it, which the build writes, and uses the source
// tree's assets folder it names.
namespace DataFolders {

// The program's folder under share/ ("482").
QString shareName();

// The file beside a build-tree executable that leads to the source assets.
QString buildTreeMarker();
// The file beside a build-tree executable that leads to the built modules.
QString buildTreeModuleMarker();

// The folder of `name` ("routes", "sounds", ...) for this executable; empty
// when it has none.
QString dataFolder(const QString &name);

// The folder of the modules the program loads while it runs (the web
// panel's server): <prefix>/lib/<program>/modules/ for an installed program
// (as the build installs it), the build's own for one in the build tree; empty when
// there is none.
QString moduleFolder();

// True when the executable sits in a bin/ folder beside share/<program>/:
// an installed program, which keeps its settings in the user's
// configuration folder even where it could write beside itself.
bool runsInstalled();

// The same rules for a given executable folder.
QString dataFolderFor(const QString &exeFolder, const QString &name);
QString moduleFolderFor(const QString &exeFolder);
bool installedLayout(const QString &exeFolder);

} // namespace DataFolders
