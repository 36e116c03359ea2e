/*
 * Turns a path into a read result. The bytes are fetched under the parser's own size limit and
 * handed to TicketPluginReader, while failures of the file itself become results of the same type,
 * so a caller handles one kind of answer.
 */
#include "ticket/TicketPluginFile.h"

#include "platform/RegularFile.h"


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
    const RegularFile::WholeFile file = RegularFile::readWhole(path, TicketPluginReader::MaxFileSize);
    switch (file.outcome) {
    case RegularFile::WholeFile::Outcome::Read: return TicketPluginReader::read(file.bytes);
    case RegularFile::WholeFile::Outcome::TooLarge: return tooLarge();
    // Leaves the switch for the return below, which also serves an outcome without a case.
    case RegularFile::WholeFile::Outcome::NotReadable: break;
    }
    return notReadable(QStringLiteral("not a readable regular file"));
}
