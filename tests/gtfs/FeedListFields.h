/*
 * Turns a GtfsFeedList into lines of text in a fixed order: routes, agencies, patterns, unusable
 * trips, problems, fare conflicts, encoding. feedListFields walks the list and hands each pattern
 * to listedPatternFields, which writes stops through listedStopText. The index of a route or
 * pattern stands in its lines, so a changed order shows as a difference too. A field added to
 * GtfsFeedList goes uncompared until a line is written for it here.
 */
#pragma once

// Every field of a feed's list as lines of text, so that two lists compare
// field by field and a difference shows where it is. The tests and the gtfs
// fuzz target compare the list read with the list of the whole feed so.
#include "gtfs/GtfsFeedList.h"

#include <QStringList>

#include <algorithm>

inline QString listedStopText(const GtfsListedStop &stop)
{
    return QString::fromUtf8(stop.id) + u'=' + stop.name;
}

inline QStringList listedPatternFields(const GtfsListedPattern &p)
{
    QStringList stops;
    for (const GtfsListedStop &stop : p.stops)
        stops << listedStopText(stop);
    return {QStringLiteral("route %1, %2 stops").arg(p.route).arg(p.stopCount),
            QStringLiteral("first ") + listedStopText(p.first),
            QStringLiteral("last ") + listedStopText(p.last),
            QStringLiteral("stops ") + stops.join(u' '),
            QStringLiteral("%1 trips, first %2").arg(p.trips).arg(QString::fromUtf8(p.firstTrip)),
            QStringLiteral("frequencies ") + p.firstTripFrequencies.english + u'/' + p.firstTripFrequencies.japanese,
            QStringLiteral("departures %1 to %2").arg(p.earliestDeparture).arg(p.latestDeparture),
            QStringLiteral("conflicting cells %1").arg(p.conflictingCells)};
}

inline QStringList feedListFields(const GtfsFeedList &list)
{
    QStringList lines;
    for (qsizetype r = 0; r < list.routes.size(); ++r) {
        const GtfsRoute &route = list.routes[r];
        QStringList patterns;
        for (const int p : route.patterns)
            patterns << QString::number(p);
        // The strings go in through one arg call, which fills its markers in a single pass, so a
        // name that itself holds text such as %5 is not filled in by a later argument.
        lines << QStringLiteral("route %1 %2: %3 / %4 / %5 / agency %6 (%7), patterns %8")
                     .arg(r)
                     .arg(QString::fromUtf8(route.id), route.shortName, route.longName, route.parentRoute,
                          QString::fromUtf8(route.agency), list.agencyOf(static_cast<int>(r)), patterns.join(u' '));
        // -1 marks an id that routeById lacks, which no route index can be mistaken for.
        lines << QStringLiteral("route id %1 -> %2").arg(QString::fromUtf8(route.id)).arg(list.routeById.value(route.id, -1));
    }
    // The size catches what the lookups above cannot: an id in the map that belongs to no listed
    // route.
    lines << QStringLiteral("%1 route ids").arg(list.routeById.size());
    QStringList agencies;
    for (auto it = list.agencyNames.cbegin(); it != list.agencyNames.cend(); ++it)
        agencies << QString::fromUtf8(it.key()) + u'=' + it.value();
    // Sorted so that the order in which the map is walked does not matter: two maps with the same
    // entries give the same line.
    std::sort(agencies.begin(), agencies.end());
    lines << QStringLiteral("agencies ") + agencies.join(u' ');
    for (qsizetype p = 0; p < list.patterns.size(); ++p) {
        for (const QString &field : listedPatternFields(list.patterns[p]))
            lines << QStringLiteral("pattern %1: ").arg(p) + field;
    }
    for (const GtfsUnusableTrip &trip : list.unusableTrips)
        lines << QStringLiteral("unusable %1 of route %2: %3").arg(QString::fromUtf8(trip.id)).arg(trip.route).arg(trip.reason);
    for (const QString &problem : list.problems)
        lines << QStringLiteral("problem ") + problem;
    lines << QStringLiteral("fare problem ") + list.fareProblem;
    for (const FareRuleIndex::Conflict &c : list.conflicts) {
        QStringList prices;
        for (const FareRuleIndex::Fare &f : c.prices)
            prices << QStringLiteral("%1 by rule %2 (%3, line %4)").arg(f.price).arg(f.rule).arg(QString::fromUtf8(f.fareId)).arg(f.line);
        lines << QStringLiteral("conflict route %1, %2 -> %3: %4")
                     .arg(c.route)
                     .arg(QString::fromUtf8(c.origin), QString::fromUtf8(c.destination), prices.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("encoding %1, note %2").arg(int(list.encoding)).arg(list.encodingNote);
    return lines;
}
