#pragma once

#include <QString>

// Where the settings file lives: beside the executable, named after it with
// ".in4", when that folder can be written (the build folder, a portable
// folder); otherwise, and always for an installed program, under the same
// name in the user's configuration folder.
namespace SettingsLocation {

QString fileName(const QString &exeBaseName);

struct Facts
{
    QString exeFolder;
    QString exeBaseName;
    bool exeFolderWritable = false;
    bool installed = false;
    QString configFolder;
};

// Where the file is saved.
QString filePathFor(const Facts &facts);
// Where it is read from: where it is saved, unless that is the configuration
// folder and the program's own folder holds a later copy (a program on a
// read-only medium or a shared install, carried with its settings).
QString readPathFor(const Facts &facts);

// For the running program.
QString filePath();
QString readPath();
// The folder the file goes into, made when missing; false when it cannot be.
bool makeFolderFor(const QString &filePath);

} // namespace SettingsLocation
