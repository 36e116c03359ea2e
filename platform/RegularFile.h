#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Every file the program reads goes through here. Only regular files are
// opened: a FIFO would block the reader for ever, and a device such as
// /dev/zero never ends. Links are followed first, so a link to a regular
// file is read as that file.
namespace RegularFile {

enum class Outcome {
    Opened,
    Missing,     // nothing of that name (or a link that leads nowhere)
    NotRegular,  // a folder, FIFO, device or socket
    Refused,     // there, but it cannot be opened for reading
};

// Opens `file`, whose name is already set, for reading when it is a regular
// file. Never blocks, whatever the name leads to.
Outcome openForReading(QFile &file);

// The same check without opening.
Outcome check(const QString &path);

// Reads at most `limit` bytes from the start of a regular file; empty for
// anything else or when it cannot be read.
QByteArray readHead(const QString &path, qint64 limit);

// A whole regular file of at most `limit` bytes. One past the limit is read,
// so a file that grew since it was opened is refused all the same.
struct WholeFile
{
    enum class Outcome { Read, NotReadable, TooLarge };
    Outcome outcome = Outcome::NotReadable;
    QByteArray bytes;
};
WholeFile readWhole(const QString &path, qint64 limit);

} // namespace RegularFile
