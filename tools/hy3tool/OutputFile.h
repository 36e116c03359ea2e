#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// An output file of hy3tool and the bytes it gets.
using OutputFile = std::pair<QString, QByteArray>;

// Writes output files as one group: every one new, or every one as it was
// (a save of their folder that was cut short is finished or undone first,
// and `notes` says so). Nothing reaches a file unless every byte of every
// file has been written; the error text names the file, the cause and what
// state the files are in.
bool writeOutputFiles(const QList<OutputFile> &files, QString &error, QStringList &notes);
