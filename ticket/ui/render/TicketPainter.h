#pragma once

#include "ticket/TicketFields.h"
#include "ticket/TicketPlugin.h"

class QPaintDevice;
class QPainter;

// Draws a plug-in's ticket, black on whatever the device holds, inside the
// plug-in's preview size. A bar code is drawn only whole, with its quiet
// zones (BarcodeSymbol::fittedModule).
class TicketPainter
{
public:
    static void paint(QPaintDevice &device, const TicketPlugin &plugin, const TicketFields &fields);
    static void paint(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields);
};
