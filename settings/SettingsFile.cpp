#include "settings/SettingsFile.h"

#include "platform/LeReader.h"
#include "settings/SettingsLocation.h"

#include <QFile>
#include <QFileInfo>

namespace SettingsFile {

ReadResult read(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return result;
    // A FIFO or a device of that name would block or never end.
    if (!info.isFile()) {
        result.outcome = ReadOutcome::Failed;
        result.failure = SystemError{SystemError::FileAccess};
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = ReadOutcome::Failed;
        result.failure = SystemError{SystemError::PermissionDenied};
        return result;
    }
    LeReader reader(file);
    result.decoded = SettingsCodec::decode(reader);
    if (result.decoded.deviceFailed) {
        result.outcome = ReadOutcome::Failed;
        result.failure = SystemError{SystemError::IoError};
        return result;
    }
    result.outcome = ReadOutcome::Read;
    return result;
}

std::optional<SystemError> write(const QString &path, const QByteArray &bytes, const SafeFileWriter &writer)
{
    if (!SettingsLocation::makeFolderFor(path))
        return SystemError{SystemError::PathNotFound};
    return writer.write(path, bytes);
}

} // namespace SettingsFile
