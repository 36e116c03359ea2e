#include "settings/SettingsFile.h"

#include "platform/LeReader.h"
#include "platform/RegularFile.h"
#include "settings/SettingsLocation.h"

#include <QFile>

namespace SettingsFile {
namespace {

ReadResult failed(ReadResult result, SystemError::Code code)
{
    result.outcome = ReadOutcome::Failed;
    result.failure = SystemError{code};
    return result;
}

} // namespace

ReadResult read(const QString &path)
{
    ReadResult result;
    if (path.isEmpty())
        return result;
    QFile file(path);
    // A FIFO or a device of that name would block or never end.
    switch (RegularFile::openForReading(file)) {
    case RegularFile::Outcome::Missing: return result;
    case RegularFile::Outcome::NotRegular: return failed(result, SystemError::FileAccess);
    // Not "cannot be written": the file is there but may not be read.
    case RegularFile::Outcome::Refused: return failed(result, SystemError::FileAccess);
    case RegularFile::Outcome::Opened: break;
    }
    LeReader reader(file);
    result.decoded = SettingsCodec::decode(reader);
    if (result.decoded.deviceFailed)
        return failed(result, SystemError::IoError);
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
