#pragma once

#include "route/RouteDocument.h"

#include <QList>
#include <QString>

// What stands between a route and its files, each with the row it is about.
struct RouteProblem
{
    enum class Kind { Refusal, Warning };
    Kind kind = Kind::Refusal;
    int row = -1;    // 0-based stop, -1 the route as a whole
    int ticket = 0;  // the fare cell 1..60 it is about, 0 none
    QString reason;  // in the user's words

    bool operator==(const RouteProblem &) const = default;
};

// The checks before a save: a refusal keeps the route from being written, a
// warning only asks.
class RouteCheck
{
public:
    static constexpr int MaxNameBytes = 0xFFFF; // the fare file's 16-bit name length
    static constexpr int MaxCellFare = 9999;    // four digits in a fare cell

    static QList<RouteProblem> check(const RouteDocument &doc);
    static bool refuses(const QList<RouteProblem> &problems);
};
