/*
 * Boils a GtfsIndex down to the list a route is chosen from. The shorter of() takes its two
 * lookups, a stop by index and the conflicting cells of a pattern, from the index itself and hands
 * over to the longer one, which copies the routes and lists their patterns anew. Only the shorter
 * one then adds the conflicts.
 */
#include "gtfs/GtfsFeedList.h"

#include "gtfs/GtfsRouteImport.h"

QString GtfsFeedList::agencyOf(int route) const
{
    return GtfsIndex::agencyOf(agencyNames, routes[route].agency);
}

namespace {

GtfsListedPattern listedPattern(const GtfsIndex &index, int p, int route, bool withStops, const GtfsFeedList::StopOf &stop,
                                const GtfsFeedList::CellsOf &cells)
{
    const GtfsPattern &pattern = index.patterns[p];
    GtfsListedPattern listed;
    listed.route = route;
    listed.stopCount = static_cast<int>(pattern.stops.size());
    // A pattern without stops keeps both ends blank, as first() and last() may not be called on an
    // empty list.
    if (!pattern.stops.isEmpty()) {
        listed.first = stop(pattern.stops.first());
        listed.last = stop(pattern.stops.last());
    }
    if (withStops) {
        for (const int s : pattern.stops)
            listed.stops << stop(s);
    }
    listed.trips = pattern.trips;
    listed.firstTrip = pattern.firstTrip;
    listed.firstTripFrequencies = pattern.firstTripFrequencies;
    listed.earliestDeparture = pattern.earliestDeparture;
    listed.latestDeparture = pattern.latestDeparture;
    listed.conflictingCells = cells(p);
    return listed;
}

} // namespace

GtfsFeedList GtfsFeedList::of(const GtfsIndex &index, GtfsTable::Encoding encoding, const QByteArray &stopsOfRoute)
{
    const auto stop = [&index](int s) { return GtfsListedStop{index.stops[s].id, index.stops[s].name}; };
    const auto cells = [&index](int p) { return GtfsRouteImport::conflictingCells(index, p); };
    GtfsFeedList list = of(index, encoding, stopsOfRoute, stop, cells);
    list.conflicts = index.fares.conflicts();
    return list;
}

GtfsFeedList GtfsFeedList::of(const GtfsIndex &index, GtfsTable::Encoding encoding, const QByteArray &stopsOfRoute,
                              const StopOf &stop, const CellsOf &cells)
{
    GtfsFeedList list;
    list.routes = index.routes;
    list.routeById = index.routeById;
    list.agencyNames = index.agencyNames;
    // route by route in their numbered order, whatever order the read found them in
    for (qsizetype r = 0; r < list.routes.size(); ++r) {
        GtfsRoute &route = list.routes[r];
        // An empty stopsOfRoute asks for no route, even where a route's id is empty.
        const bool withStops = !stopsOfRoute.isEmpty() && route.id == stopsOfRoute;
        for (int &p : route.patterns) {
            list.patterns << listedPattern(index, p, static_cast<int>(r), withStops, stop, cells);
            // p is the index's number up to here and the list's from here on, so the pattern has
            // to be listed first. With route 0 holding {0, 2} and route 1 holding {1}, the list
            // takes 0, 2, 1 and the routes end with {0, 1} and {2}.
            p = static_cast<int>(list.patterns.size() - 1);
        }
    }
    list.unusableTrips = index.unusableTrips;
    list.problems = index.problems;
    list.fareProblem = index.fareProblem;
    list.encoding = encoding;
    list.encodingNote = index.encodingNote;
    return list;
}
