#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// What the colour LCD board shows at one moment: a stop of the route with
// the fares of every ticket the route issues, the lamp test of a reset,
// nothing (表示消去), or, before a route is set, its bare screen with the
// clock. The operation logic makes it at each display, the same
// road that fills the LED board's cells.
struct LcdStop
{
    enum class Shown { Nothing, Standby, RouteSetting, Stop };

    Shown shown = Shown::Nothing;
    QString route;        // as entered
    QString destination;  // the route's last stop
    QString name;
    QString reading;      // in kana; empty when the table has none
    bool terminal = false; // the last stop: 終点 instead of 次は
    // The name in other languages, in the order the board cycles them; only
    // those the data has.
    QStringList languages;
    // The fare of ticket i at index i - 1, late-night doubling applied.
    QList<std::int16_t> cash;
    // The IC fares, as many as `cash`, or none when the route has no IC fares.
    QList<std::int16_t> ic;
    std::int16_t zeroMode = 0; // the fare cells' zero rule

    bool hasIcFares() const { return !ic.isEmpty(); }
    bool operator==(const LcdStop &) const = default;
};
