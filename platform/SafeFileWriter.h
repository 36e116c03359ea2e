#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writes a whole file so that it is either the old file or the new one: the
// bytes go to a temporary file beside the target, which replaces the target
// only when every byte is written, synced and closed without an error. A
// failure keeps the old file byte for byte.
//
// Only a regular file (or a name not yet taken, in a folder that exists) is
// ever replaced. A link is followed and the file it names is replaced, the
// link staying as it is; a FIFO, a device, a folder or a link to one of them
// is refused and left alone. A temporary left by a save that was killed is
// removed at the next save of the same file.
class SafeFileWriter
{
public:
    // One write of `size` bytes onto the temporary file; returns what was
    // written or -1. Tests replace it to fail a write part way.
    using WriteStep = std::function<qint64(QIODevice &device, const char *data, qint64 size)>;

    SafeFileWriter();
    explicit SafeFileWriter(WriteStep step, qint64 chunkSize = 64);

    std::optional<SystemError> write(const QString &path, const QByteArray &bytes) const;

    // The name a temporary of `target` gets: its name, a dot and six letters.
    static bool isTemporaryOf(const QString &target, const QString &name);

private:
    WriteStep m_step;
    qint64 m_chunkSize;
};
