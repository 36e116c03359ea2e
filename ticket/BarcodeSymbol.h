#pragma once

#include "ticket/TicketPlugin.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A linear bar code laid out by libzint: one row of modules, true = bar,
// from its first bar to its last.
struct BarcodeSymbol
{
    // Modules kept clear on each side, so that a scanner finds the code.
    static constexpr int QuietModules = 10;

    bool ok = false;
    QString error;              // libzint's reason when not ok
    bool tooLong = false;       // not ok for the data's length alone
    std::vector<bool> modules;

    // NW-7 wants its start and stop letters (A-D) in the data; ITF pads an odd
    // digit count with a leading zero; Code 128 takes printable ASCII.
    static BarcodeSymbol encode(BarcodeSymbology symbology, const QString &data);

    // The module width, in pixels, the code is drawn with in a box `width`
    // wide: `requested` when the code fits with its quiet zones, else the
    // widest that does; 0 when it cannot fit even at one pixel a module.
    int fittedModule(int width, int requested) const;
    // The narrowest box that holds it, quiet zones included.
    int narrowestWidth() const { return static_cast<int>(modules.size()) + 2 * QuietModules; }
    // True when the data could be printed but not in a box this wide: too
    // many modules, or more characters than the symbology takes.
    bool tooWideFor(int width) const { return ok ? fittedModule(width, 0) == 0 : tooLong; }

    // The modules as "1"/"0", for reading in tests and logs.
    QString pattern() const;
};
