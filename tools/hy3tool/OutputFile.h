#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole output file: nothing reaches `path` unless every byte has
// been written. The error text names the file and why.
bool writeOutputFile(const QString &path, const QByteArray &bytes, QString &error);
