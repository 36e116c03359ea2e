#pragma once

#include "ticket/BarcodeSymbology.h"

#include <QString>

// A one-dimensional bar code of the filled data template, its bars as tall as
// the box and centred in it with whole-pixel modules.
struct TicketBarcode
{
    int x = 0, y = 0, width = 0, height = 0;
    BarcodeSymbology symbology = BarcodeSymbology::Nw7;
    QString data;                       // template, see TicketFields
    int module = 0;                     // narrowest bar in pixels; 0 = the widest that fits
    bool operator==(const TicketBarcode &) const = default;
};
