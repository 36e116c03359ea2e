#pragma once

#include <QString>

// Where the settings file lives: in the user's configuration folder of ours
// (UserFolders::configFolder(), beside the other files of ours), named after
// the executable with ".in4". Older versions kept it beside a writable
// executable or in ~/.config/<program>/; such a copy is moved in once, at the
// start, while the folder of ours has none. A copy beside a program whose
// folder cannot be written (a read-only medium, a shared install) cannot be
// moved: it is read while the folder of ours holds no later copy.
namespace SettingsLocation {

QString fileName(const QString &exeBaseName);

struct Facts
{
    QString exeFolder;
    QString exeBaseName;
    bool exeFolderWritable = false;
    QString configFolder;       // the folder of ours
    QString legacyConfigFolder; // ~/.config/<program>/ of older versions
};

// Where the file is saved.
QString filePathFor(const Facts &facts);
// Where it is read from: where it is saved, unless the program's own
// unwritable folder holds a later copy.
QString readPathFor(const Facts &facts);

// The older copy to move into the folder of ours: none when that folder
// already has the file; else the later of a copy beside a writable program
// and one in the older configuration folder.
QString olderCopyFor(const Facts &facts);
// Moves it in (renamed, or copied and removed across file systems); false
// when there was one and it could not be moved (it is then left as it was).
bool moveOlderCopy(const Facts &facts);

// For the running program.
QString filePath();
QString readPath();
bool moveOlderCopy();
// The folder the file goes into, made when missing; false when it cannot be.
bool makeFolderFor(const QString &filePath);

} // namespace SettingsLocation
