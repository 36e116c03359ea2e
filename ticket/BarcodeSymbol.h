#pragma once

#include "ticket/TicketPlugin.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A linear bar code laid out by libzint: one row of modules, true = bar,
// from its first bar to its last.
struct BarcodeSymbol
{
    bool ok = false;
    QString error;              // libzint's reason when not ok
    std::vector<bool> modules;

    // NW-7 wants its start and stop letters (A-D) in the data; ITF pads an odd
    // digit count with a leading zero; Code 128 takes printable ASCII.
    static BarcodeSymbol encode(BarcodeSymbology symbology, const QString &data);

    // The modules as "1"/"0", for reading in tests and logs.
    QString pattern() const;
};
