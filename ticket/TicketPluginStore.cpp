/*
 * Keeps read results by absolute path and reads a file again only when its size or modification
 * time differs; refusals are kept too.
 */
#include "ticket/TicketPluginStore.h"

#include "ticket/TicketPluginFile.h"

#include <QFileInfo>

std::shared_ptr<const TicketPluginReadResult> TicketPluginStore::load(const QString &path)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    // No real file has size -1, so one that appears later, even empty, is read.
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
