#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The plug-in gateway of the resource library, the part without windows.
// A plug-in is a declarative .4SP description; nothing in it is run.

// Fills `record` (the 56-byte PlgInfo record, zeroed by the caller) from the
// plug-in at `path`. 0 when the file is not a plug-in or is damaged; the
// record is then left as it was.
std::int32_t LK4_GetPlgInfo(const QString &path, QByteArray &record);

// Why the file at `path` is not a plug-in, for its author: the field and the
// fault ("plugin.info.prevewWidth: unknown field"), or the line and column
// of a JSON error. Empty when it is a plug-in.
QString LK4_GetPlgRefusal(const QString &path);
