#pragma once

#include "sound/ReadingsFile.h"

#include <QString>

// The reading table beside imported routes, as hy3tool and the program's
// import write it.

// The reading table file at `path` with rows added, as ReadingsFile::update
// says (a missing file is an empty one). False with the error text when the
// file is not a regular file or cannot be read; nothing is written.
bool updatedReadings(const QString &path, const QList<ReadingTable::Row> &rows, bool replace, ReadingsUpdate &update,
                     QString &error);

// The update is written by the caller, with the route's other files as one
// group (platform/SafeFileGroup), unless it adds and replaces nothing.

// The summary line of an addition; `replaceHint` names the option that
// replaces readings a file has (none: not mentioned).
QString describeReadings(const QString &path, const ReadingsUpdate &update, const QString &replaceHint = {});
