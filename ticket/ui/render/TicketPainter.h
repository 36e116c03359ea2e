#pragma once

#include "ticket/TicketFields.h"
#include "ticket/TicketPlugin.h"

class QPaintDevice;
class QPainter;

// Draws a plug-in's ticket, black on whatever the device holds, inside the
// plug-in's preview size.
class TicketPainter
{
public:
    // Quiet modules kept clear on each side of a bar code when its module
    // width is chosen to fit.
    static constexpr int QuietModules = 10;

    static void paint(QPaintDevice &device, const TicketPlugin &plugin, const TicketFields &fields);
    static void paint(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields);
};
