#include "platform/TicketPluginFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

TicketPluginReadResult notReadable(const QString &why)
{
    TicketPluginReadResult result;
    result.outcome = TicketPluginOutcome::NotReadable;
    result.detail = why;
    return result;
}

TicketPluginReadResult tooLarge()
{
    TicketPluginReadResult result;
    result.outcome = TicketPluginOutcome::TooLarge;
    result.detail = QStringLiteral("larger than 1 MiB");
    return result;
}

} // namespace

TicketPluginReadResult TicketPluginFile::read(const QString &path)
{
    if (path.isEmpty())
        return notReadable(QStringLiteral("no file"));
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    if (target.filePath().isEmpty() || !target.isFile())
        return notReadable(QStringLiteral("not a regular file"));
    if (target.size() > TicketPluginReader::MaxFileSize)
        return tooLarge();
    QFile file(target.filePath());
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return notReadable(file.errorString());
    // Read one byte past the limit: a file that grew since it was measured is still refused.
    const QByteArray bytes = file.read(TicketPluginReader::MaxFileSize + 1);
    if (bytes.size() > TicketPluginReader::MaxFileSize)
        return tooLarge();
    return TicketPluginReader::read(bytes);
}
