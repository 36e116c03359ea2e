#pragma once

#include <QString>

// The faces the program draws with, by family. A family the system already
// has is used as it is; otherwise its file is registered, once for the whole
// run. Registering a face makes the font database read all of a large file,
// which the start-up would pay for every family the system already knows.
namespace FaceRegistry {

// `family` itself when the system has it; else the family the file brings;
// empty when neither.
QString family(const QString &family, const QString &filePath);

} // namespace FaceRegistry
