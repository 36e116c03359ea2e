/*
 * Loads a ticket plug-in file for TicketPluginReader, which judges the content. Only a regular
 * file within the reader's size limit gets that far; other cases come back as a result with an
 * outcome and a short reason.
 */
#include "platform/TicketPluginFile.h"

#include "platform/RegularFile.h"

#include <QFile>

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
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Outcome::Opened)
        return notReadable(QStringLiteral("not a readable regular file"));
    // Checked before reading, so an oversized file is refused without loading it. A file of
    // exactly the limit passes.
    if (file.size() > TicketPluginReader::MaxFileSize)
        return tooLarge();
    // Read one byte past the limit: a file that grew since it was measured is still refused.
    const QByteArray bytes = file.read(TicketPluginReader::MaxFileSize + 1);
    if (bytes.size() > TicketPluginReader::MaxFileSize)
        return tooLarge();
    return TicketPluginReader::read(bytes);
}
