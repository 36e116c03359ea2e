// An import of one route reads only what that route needs from the feed; what
// it makes of the route must be what a reading of the whole feed makes.
#include "TestFeed.h"
#include "tests/QtPrinters.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"
#include "gtfs/GtfsRouteFiles.h"
#include "gtfs/GtfsRouteImport.h"
#include "operation/FareFile.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Reads files held in memory into index, with fares and readings asked for. An empty route
// together with an empty trip leaves the reading unrestricted, which is how the tests below get
// the whole feed to compare with; naming either of them narrows it to one route.
GtfsLoader::Result loadFeed(const FeedFiles &files, const QByteArray &route, const QByteArray &trip, GtfsIndex &index)
{
    GtfsFeed feed;
    openFeed(feed, files);
    GtfsLoader::Options options;
    options.fares = true;
    options.readings = true;
    options.route = route;
    options.trip = trip;
    return GtfsLoader::load(feed, options, index);
}

// A set, so that neither the order of the stops in the index nor their count takes part in the
// comparison.
QSet<QByteArray> stopIds(const GtfsIndex &index)
{
    QSet<QByteArray> ids;
    for (const GtfsStop &stop : index.stops)
        ids.insert(stop.id);
    return ids;
}

// Everything an import of the pattern writes and says.
QStringList importOf(const GtfsIndex &index, int pattern)
{
    GtfsImportRequest request;
    request.pattern = pattern;
    const GtfsImportResult result = GtfsRouteImport::run(index, request);
    // The records are compared as the bytes of the fare file they encode to; in hex a difference
    // of one byte can be read in the failure message.
    QStringList made{QString::number(int(result.outcome)), result.error,
                     QString::fromLatin1(FareFile::encode(result.records).toHex()), QString::fromUtf8(result.announcements),
                     GtfsRouteFiles::tripHeading(index, pattern), result.timetableNote,
                     QString::number(GtfsRouteImport::conflictingCells(index, pattern))};
    for (const ReadingTable::Row &row : result.readings)
        made << row.name + u'=' + row.reading;
    for (const auto &[name, other] : result.otherNames)
        made << name + u':' + other.english + u'/' + other.simplifiedChinese + u'/' + other.korean;
    for (const TimetableStop &stop : result.timetable)
        made << QStringLiteral("%1 %2 %3").arg(stop.position).arg(stop.arrival).arg(stop.departure);
    return made + result.summary;
}

} // namespace

TEST(GtfsOneRoute, AnImportOfOneRouteKeepsItsOwnAndMakesWhatTheWholeFeedMakes)
{
    // Each case fills either route or trip, not both; stops is the exact set of ids the narrowed
    // index has to hold.
    struct Case { const char *name; QByteArray route, trip; QSet<QByteArray> stops; bool unsorted; };
    // R1's trips call at A, P1, Q1 and B only. P1 brings in its station P, and Q1 brings in Q2
    // and, above that, Q3, since names and zones come from the parents: four stops called at,
    // seven ids held.
    const QSet<QByteArray> ofR1{"A", "P", "P1", "Q1", "Q2", "Q3", "B"};
    const Case cases[] = {
        {"route R1", "R1", {}, ofR1, false},
        {"route R2", "R2", {}, {"X", "B", "Y"}, false},
        {"R1 by its trip T2", {}, "T2", ofR1, false},
        {"R1, its trips' rows apart", "R1", {}, ofR1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FeedFiles files = twoRouteFeed();
        // T2's second stop is the first row of the file and its first stop the last one. A reading
        // that takes a trip's rows as one block, or their file order as the stop order, would lose
        // or swap a stop here.
        if (c.unsorted) // T2's rows around U1's
            files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                      "T2,10:04:00,10:04:00,P1,2\nU1,09:00:00,09:00:00,X,1\nT1,07:00:00,07:00:00,A,1\n"
                                      "T1,07:04:00,07:04:00,P1,2\nU1,09:05:00,09:05:00,B,2\nT1,07:08:00,07:08:00,Q1,3\n"
                                      "T1,07:12:00,07:12:00,B,4\nU1,09:09:00,09:09:00,Y,3\nT2,10:00:00,10:00:00,A,1\n";
        GtfsIndex whole, one;
        ASSERT_EQ(loadFeed(files, {}, {}, whole).outcome, GtfsLoader::Outcome::Loaded);
        ASSERT_EQ(loadFeed(files, c.route, c.trip, one).outcome, GtfsLoader::Outcome::Loaded);
        EXPECT_EQ(stopIds(one), c.stops);
        // Shows that the narrowing took place. With the whole feed's fares held, the comparisons
        // below would agree without proving anything.
        EXPECT_LT(one.fares.size(), whole.fares.size());
        EXPECT_EQ(one.problems, whole.problems);

        // The case by trip names no route; T2 is a trip of R1.
        const QByteArray routeId = c.route.isEmpty() ? QByteArray("R1") : c.route;
        // Each index numbers its routes and patterns for itself, so a pattern is reached through
        // its route's list and the two lists are matched position by position.
        const GtfsRoute &wholeRoute = whole.routes[whole.routeById.value(routeId)];
        const GtfsRoute &oneRoute = one.routes[one.routeById.value(routeId)];
        ASSERT_EQ(oneRoute.patterns.size(), wholeRoute.patterns.size());
        // Without a pattern the loop below would run zero times and pass.
        ASSERT_FALSE(wholeRoute.patterns.isEmpty());
        for (qsizetype p = 0; p < wholeRoute.patterns.size(); ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_EQ(one.patterns[oneRoute.patterns[p]].firstTrip, whole.patterns[wholeRoute.patterns[p]].firstTrip);
            EXPECT_EQ(importOf(one, oneRoute.patterns[p]), importOf(whole, wholeRoute.patterns[p]));
        }
        // Pattern numbers may differ between the two indexes, so the pattern's first trip stands
        // for it.
        if (!c.trip.isEmpty()) {
            EXPECT_EQ(one.patterns[one.patternOfTrip.value(c.trip, 0)].firstTrip,
                      whole.patterns[whole.patternOfTrip.value(c.trip, 0)].firstTrip);
        }
    }
}

// A fault anywhere in the feed, in the part one route does not use too, is
// refused in the words a reading of the whole feed gives.
TEST(GtfsOneRoute, AFeedIsRefusedForAFaultOutsideTheRouteAsAWholeReadingRefusesIt)
{
    struct Case { const char *name; const char *file; QByteArray text; bool notUtf8; };
    // The faults lie in rows that R1's trips and fare rules do not refer to: stop X, trip U1, fare
    // F9. The rewritten stops.txt has no stations; P1 and Q1 carry their own names and zones in
    // it.
    const Case cases[] = {
        {"another route's stop twice", "stops.txt",
         "stop_id,stop_name,zone_id\nA,駅前,ZA\nX,川向,ZX\nP1,中央,ZP\nQ1,港,ZQ\nX,川向,ZX\nB,本町,ZB\nY,山手,ZY\n", false},
        {"another route's stop not UTF-8", "stops.txt",
         "stop_id,stop_name,zone_id\nA,駅前,ZA\nX,\x90\xec,ZX\nP1,中央,ZP\nQ1,港,ZQ\nB,本町,ZB\nY,山手,ZY\n", true},
        {"a trip of an unknown route", "trips.txt",
         "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,本町\nR7,daily,U1,山手\nR1,daily,T2,中央駅\n", false},
        {"another route's trip twice", "trips.txt",
         "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,本町\nR2,daily,U1,山手\nR2,daily,U1,山手\nR1,daily,T2,x\n",
         false},
        {"another route's fare in dollars", "fare_attributes.txt",
         "fare_id,price,currency_type\nF1,200,JPY\nF2,300,JPY\nF3,400,JPY\nF9,2.10,USD\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FeedFiles files = twoRouteFeed();
        files[QString::fromLatin1(c.file)] = c.text;
        GtfsIndex whole, one;
        const GtfsLoader::Result wholeResult = loadFeed(files, {}, {}, whole);
        const GtfsLoader::Result oneResult = loadFeed(files, "R1", {}, one);
        EXPECT_EQ(wholeResult.outcome, GtfsLoader::Outcome::Refused);
        EXPECT_EQ(oneResult.outcome, GtfsLoader::Outcome::Refused);
        // Two empty errors would satisfy the comparison below.
        EXPECT_FALSE(wholeResult.error.isEmpty());
        EXPECT_EQ(oneResult.error, wholeResult.error);
        // One case of the five sets the flag, so a refusal for a doubled id or a foreign currency
        // must not pass for one about the encoding.
        EXPECT_EQ(oneResult.notUtf8, c.notUtf8);
    }
}
