#pragma once

#include "ticket/TicketPlugin.h"

#include <QByteArray>

// Writes a plug-in in the form TicketPluginReader reads, every field spelt
// out and indented (compact when indenting would pass the file limit), so
// that tools can make .4SP files and a read file can be checked by writing
// it again.
class TicketPluginWriter
{
public:
    static QByteArray write(const TicketPlugin &plugin);
};
