#pragma once

#include "platform/SystemError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

// Writes a whole file so that it is either the old file or the new one: the
// bytes go to a temporary file beside the target, which replaces the target
// only when every byte is written and flushed. A failure keeps the old file
// untouched.
class SafeFileWriter
{
public:
    // One write of `size` bytes onto the temporary file; returns what was
    // written or -1. Tests replace it to fail a write part way.
    using WriteStep = std::function<qint64(QIODevice &device, const char *data, qint64 size)>;

    SafeFileWriter();
    explicit SafeFileWriter(WriteStep step, qint64 chunkSize = 64);

    std::optional<SystemError> write(const QString &path, const QByteArray &bytes) const;

private:
    WriteStep m_step;
    qint64 m_chunkSize;
};
