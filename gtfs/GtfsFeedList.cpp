#include "gtfs/GtfsFeedList.h"

#include "gtfs/GtfsRouteImport.h"

QString GtfsFeedList::agencyOf(int route) const
{
    return GtfsIndex::agencyOf(agencyNames, routes[route].agency);
}

namespace {

GtfsListedStop listedStop(const GtfsIndex &index, int stop)
{
    return {index.stops[stop].id, index.stops[stop].name};
}

GtfsListedPattern listedPattern(const GtfsIndex &index, int p, int route, bool withStops)
{
    const GtfsPattern &pattern = index.patterns[p];
    GtfsListedPattern listed;
    listed.route = route;
    listed.stopCount = static_cast<int>(pattern.stops.size());
    if (!pattern.stops.isEmpty()) {
        listed.first = listedStop(index, pattern.stops.first());
        listed.last = listedStop(index, pattern.stops.last());
    }
    if (withStops) {
        for (const int stop : pattern.stops)
            listed.stops << listedStop(index, stop);
    }
    listed.trips = pattern.trips;
    listed.firstTrip = pattern.firstTrip;
    listed.firstTripFrequencies = pattern.firstTripFrequencies;
    listed.earliestDeparture = pattern.earliestDeparture;
    listed.latestDeparture = pattern.latestDeparture;
    listed.conflictingCells = GtfsRouteImport::conflictingCells(index, p);
    return listed;
}

} // namespace

GtfsFeedList GtfsFeedList::of(const GtfsIndex &index, GtfsTable::Encoding encoding, const QByteArray &stopsOfRoute)
{
    GtfsFeedList list;
    list.routes = index.routes;
    list.routeById = index.routeById;
    list.agencyNames = index.agencyNames;
    // route by route in their numbered order, whatever order the read found them in
    for (qsizetype r = 0; r < list.routes.size(); ++r) {
        GtfsRoute &route = list.routes[r];
        const bool withStops = !stopsOfRoute.isEmpty() && route.id == stopsOfRoute;
        for (int &p : route.patterns) {
            list.patterns << listedPattern(index, p, static_cast<int>(r), withStops);
            p = static_cast<int>(list.patterns.size() - 1);
        }
    }
    list.unusableTrips = index.unusableTrips;
    list.problems = index.problems;
    list.fareProblem = index.fareProblem;
    list.conflicts = index.fares.conflicts();
    list.encoding = encoding;
    list.encodingNote = index.encodingNote;
    return list;
}
