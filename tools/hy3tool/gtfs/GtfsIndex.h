#pragma once

#include "tools/hy3tool/gtfs/FareRuleIndex.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <limits>

struct GtfsStop
{
    QByteArray id;
    QString name;     // its own, else its parent station's
    QByteArray zone;  // its own, else its parent station's
};

// One ordered stop list that trips of a route run.
struct GtfsPattern
{
    int route = -1;
    QList<int> stops;          // indexes into GtfsIndex::stops, by stop_sequence
    QList<double> distances;   // shape_dist_traveled of the first trip; NaN where absent
    int trips = 0;
    int firstTripOrder = std::numeric_limits<int>::max(); // its earliest trip in trips.txt
    QByteArray firstTrip;
    QString headsign;          // of the first trip
    int earliestDeparture = -1; // seconds after the service day's midnight, may pass 24 h
    int latestDeparture = -1;
};

struct GtfsRoute
{
    QByteArray id;
    QString shortName;
    QString longName;
    QString parentRoute; // jp_parent_route_id
    QList<int> patterns; // indexes into GtfsIndex::patterns, numbered 1... in this order
};

// What a feed holds that an import needs, each thing indexed by its id.
struct GtfsIndex
{
    QList<GtfsStop> stops;
    QHash<QByteArray, int> stopById;
    QList<GtfsRoute> routes;
    QHash<QByteArray, int> routeById;
    QList<GtfsPattern> patterns;
    QHash<QByteArray, int> patternOfTrip;

    FareRuleIndex fares;
    int fareRuleRows = 0;     // rows of fare_rules.txt
    int containsRules = 0;    // rules by contains_id, which a single part cannot apply
    int unknownFareRules = 0; // rules whose fare_id or route_id the feed does not define
    bool hasFares = false;

    // ja-Hrkt readings: of one stop by its id, and of a text wherever it is used
    QHash<QByteArray, QString> readingOfStop;
    QHash<QString, QString> readingOfText;

    QString reading(int stop) const;
};
