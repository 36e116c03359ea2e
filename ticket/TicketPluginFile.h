#pragma once

#include "ticket/TicketPluginReader.h"

#include <QString>

// Reads .4SP files for the plug-in gateway. Only regular files (after links)
// of at most 1 MiB are read; a FIFO, a device or a folder is NotReadable.
class TicketPluginFile
{
public:
    static TicketPluginReadResult read(const QString &path);
};
