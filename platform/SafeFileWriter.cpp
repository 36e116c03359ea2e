#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

qint64 plainWrite(QIODevice &device, const char *data, qint64 size)
{
    return device.write(data, size);
}

SystemError openFailure(const QSaveFile &file, const QString &path)
{
    if (!QFileInfo(path).absoluteDir().exists())
        return SystemError{SystemError::PathNotFound};
    if (file.error() == QFileDevice::PermissionsError || file.error() == QFileDevice::OpenError)
        return SystemError{SystemError::PermissionDenied};
    return SystemError{SystemError::FileAccess};
}

SystemError writeFailure(const QSaveFile &file)
{
    return SystemError{file.error() == QFileDevice::ResourceError ? SystemError::DiskFull : SystemError::IoError};
}

} // namespace

SafeFileWriter::SafeFileWriter() : SafeFileWriter(plainWrite, 64 * 1024)
{
}

SafeFileWriter::SafeFileWriter(WriteStep step, qint64 chunkSize) : m_step(std::move(step)), m_chunkSize(chunkSize)
{
}

std::optional<SystemError> SafeFileWriter::write(const QString &path, const QByteArray &bytes) const
{
    QSaveFile file(path);
    // Never fall back to writing over the target in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return openFailure(file, path);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 size = std::min(m_chunkSize, bytes.size() - at);
        const qint64 written = m_step(file, bytes.constData() + at, size);
        if (written <= 0) {
            const SystemError failure = writeFailure(file);
            file.cancelWriting();
            return failure;
        }
        at += written;
    }
    if (!file.commit())
        return writeFailure(file);
    return std::nullopt;
}
