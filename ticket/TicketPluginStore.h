#pragma once

#include "ticket/TicketPluginReader.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

// The plug-ins of the running program, each read once and read again when its
// file changes, so that drawing a ticket at every stop costs no parse.
class TicketPluginStore
{
public:
    std::shared_ptr<const TicketPluginReadResult> load(const QString &path);
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        qint64 size = -1;
        QDateTime modified;
        std::shared_ptr<const TicketPluginReadResult> result;
    };
    QHash<QString, Entry> m_entries;
};

TicketPluginStore &ticketPlugins();
