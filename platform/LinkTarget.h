#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The file a name really is, for a writer that replaces it: every link
// followed to its end, as the kernel does, and at most 40 hops, so that a
// loop of links ends in a refusal. Anything there that is not a regular file
// (a FIFO, a device, a folder, a socket) is refused; a name not yet taken is
// the new file's name.
struct LinkTarget
{
    QByteArray path;      // the name to replace, in the local 8-bit encoding
    bool exists = false;  // a regular file is there now
    unsigned mode = 0;    // its permission bits, or those the umask gives a new file

    static std::optional<SystemError> resolve(const QString &name, LinkTarget &target);

    static QByteArray folderOf(const QByteArray &path);
    static QByteArray nameOf(const QByteArray &path);
};
