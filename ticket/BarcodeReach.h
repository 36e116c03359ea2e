#pragma once

#include "ticket/TicketBarcode.h"

#include <QStringList>

// A bar code's template set against its box, with the data the program can
// really hand over: the date always ten characters (04-09-2009, 2009/04/09),
// the time eight (08:15:00), a number at least as long as its padding, the
// stop name and the company what the fare data and the plug-in hold.
class BarcodeReach
{
public:
    // The narrowest box the shortest of that data needs, quiet zones
    // included: the stop name empty, numbers of one digit or their padding,
    // the shortest date, time and company. 0 when the symbology takes none
    // of it (what the load check of the characters answers for).
    static int shortestWidth(const TicketBarcode &code, const QStringList &companies);

    // Where longer data no longer fits the box, with everything else at its
    // shortest: "where {route} has 4 or 5 digits", "where {stop} has 3
    // characters or more (kana or kanji)", "for the company 北台乗合自動車",
    // "on dates such as 2018/12/31". Empty when it always fits.
    static QStringList leftOff(const TicketBarcode &code, const QStringList &companies);
};
