#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole output file: nothing reaches `path` unless every byte has
// been written. The error text names the file and why.
bool writeOutputFile(const QString &path, const QByteArray &bytes, QString &error);

// Writes a file and its companion together: both new, or both as they were.
bool writeOutputPair(const QString &first, const QByteArray &firstBytes, const QString &second,
                     const QByteArray &secondBytes, QString &error);
