#pragma once

#include "sound/ReadingsFile.h"

#include <QString>

// Adds rows to the reading table file at `path` (made when missing) through
// the safe writer, as ReadingsFile::update says; a file that would not change
// is not written. False with the error text when the file is not a regular
// file, cannot be read or cannot be written.
bool addReadings(const QString &path, const QList<ReadingTable::Row> &rows, bool replace, ReadingsUpdate &update,
                 QString &error);

// The summary line of an addition; `replaceHint` names the option that
// replaces readings a file has (none: not mentioned).
QString describeReadings(const QString &path, const ReadingsUpdate &update, const QString &replaceHint = {});
