#pragma once

#include "gtfs/FareRuleIndex.h"
#include "gtfs/GtfsIndex.h"
#include "gtfs/GtfsTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A stop as a list names it.
struct GtfsListedStop
{
    QByteArray id;
    QString name; // its own, else its parent station's
};

// One stop pattern as a list shows it: enough to choose it, not to import it.
struct GtfsListedPattern
{
    int route = -1;   // index into GtfsFeedList::routes
    int stopCount = 0;
    GtfsListedStop first, last;
    QList<GtfsListedStop> stops; // every stop by position; only for the routes asked
    int trips = 0;
    QByteArray firstTrip;        // its earliest trip in trips.txt, which names it for an import
    GtfsNote firstTripFrequencies;
    int earliestDeparture = -1;  // seconds after the service day's midnight; -1: none
    int latestDeparture = -1;
    int conflictingCells = 0;    // fare cells that the rules give more than one price
};

// What a list of a feed's routes shows, held small: a feed of a hundred
// thousand stops and fare rules lists in little more memory than a small
// one. A route chosen from it is then read on its own for the import.
struct GtfsFeedList
{
    QList<GtfsRoute> routes; // patterns index into `patterns`, numbered 1... in that order
    QHash<QByteArray, int> routeById;
    QHash<QByteArray, QString> agencyNames;
    QList<GtfsListedPattern> patterns;
    QList<GtfsUnusableTrip> unusableTrips;
    QStringList problems;   // rows of the feed that were skipped, one line each
    QString fareProblem;    // why the fares could not be read; the routes list all the same
    QList<FareRuleIndex::Conflict> conflicts; // every conflict of the feed, in the order of the file
    // How the feed's text was read: a route read for the import reads it so.
    GtfsTable::Encoding encoding = GtfsTable::Encoding::Utf8;
    QString encodingNote;   // where it was not as asked

    QString agencyOf(int route) const;

    // The list of a feed read whole; `stopsOfRoute` names the route whose
    // patterns list every stop. The list read must give exactly this.
    static GtfsFeedList of(const GtfsIndex &index, GtfsTable::Encoding encoding, const QByteArray &stopsOfRoute = {});
    // The same of a read that holds its stops and fares elsewhere than in
    // the index: `stop` names a stop by its index in the patterns, `cells`
    // counts a pattern's conflicting fare cells; no conflicts are filled.
    using StopOf = std::function<GtfsListedStop(int stop)>;
    using CellsOf = std::function<int(int pattern)>;
    static GtfsFeedList of(const GtfsIndex &index, GtfsTable::Encoding encoding, const QByteArray &stopsOfRoute,
                           const StopOf &stop, const CellsOf &cells);
};
