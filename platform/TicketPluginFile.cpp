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

std::shared_ptr<const TicketPluginReadResult> TicketPluginStore::load(const QString &path)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.lastModified();
    auto it = m_entries.find(key);
    if (it != m_entries.end() && it->size == size && it->modified == modified)
        return it->result;
    Entry entry{size, modified, std::make_shared<const TicketPluginReadResult>(TicketPluginFile::read(path))};
    m_entries.insert(key, entry);
    return entry.result;
}

TicketPluginStore &ticketPlugins()
{
    static TicketPluginStore store;
    return store;
}
