#pragma once

#include <QString>

// Files from other systems come with their names in another case (12TP.CSV,
// 12.HY3) where this one tells cases apart.
namespace NameInFolder {

// The file that `path` names: `path` itself when it exists; else the one
// entry of its folder whose name differs from it in case alone; else `path`
// (so it reads as missing). Two entries that differ from it in case alone
// and from each other are a choice the program cannot make: `path` again.
QString resolve(const QString &path);

} // namespace NameInFolder
