#pragma once

#include "ticket/TicketFields.h"
#include "ticket/TicketPlugin.h"

#include <QString>

class QPaintDevice;
class QPainter;

// Draws a plug-in's ticket, black on whatever the device holds, inside the
// plug-in's preview size. A bar code is drawn only whole, with its quiet
// zones (BarcodeSymbol::fittedModule); where it is too wide the box says so.
class TicketPainter
{
public:
    // Shown in the box of a bar code whose data at this stop is too long for it.
    static inline const QString DoesNotFit = QStringLiteral("バーコードが枠に入りません");

    static void paint(QPaintDevice &device, const TicketPlugin &plugin, const TicketFields &fields);
    static void paint(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields);
};
