#pragma once

#include <QImage>
#include <QString>

// The program's own pictures are PNG: read as such, without asking the image
// plug-ins (loading them all, with their libraries) whether one of them
// knows the file better.
namespace BuiltInPicture {

QImage read(const QString &resource);

} // namespace BuiltInPicture
