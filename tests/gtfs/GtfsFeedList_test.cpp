// A feed's list of routes and patterns, read in a few bytes per stop and fare
// rule, must be what the list of the whole feed read is, field by field, and
// a feed the whole reading refuses must be refused in the same words.
#include "FeedListFields.h"
#include "TestFeed.h"
#include "tests/QtPrinters.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsFeedList.h"
#include "gtfs/GtfsLoader.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace {

const QString SampleFolder = QStringLiteral(GTFS_TEST_DATA "/minato");
const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

// Stations above platforms in every order a file may give them: a platform
// before its station (it takes the station's own name and zone), a platform
// before a station that takes its own from a station further up (the
// platform gets the middle station's empty own), a platform under a station
// above a station, a stop naming itself, one naming a station the file
// lacks, a platform with its own name and zone, a station without a zone.
FeedFiles stationFeed()
{
    FeedFiles f = smallFeed();
    f["stops.txt"] = "stop_id,stop_name,zone_id,parent_station\n"
                     "A1,,,A\nA,駅前,ZA,\n"
                     "M1,,,M\nM,,,MM\nMM,港町,ZM,\n"
                     "N,北口,ZN,\nN3,,,N\nN2,,,N3\n"
                     "S,自分,ZS,S\nU1,,ZU,NOWHERE\n"
                     "B,本町,ZB,\nB1,本町東,ZB1,B\n"
                     "C,終点,,\nC1,,,C\n";
    f["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                          "T1,08:00:00,A1,1\nT1,08:02:00,M1,2\nT1,08:04:00,N2,3\nT1,08:06:00,S,4\n"
                          "T1,08:08:00,U1,5\nT1,08:10:00,B1,6\nT1,08:12:00,N3,7\nT1,08:14:00,C1,8\n";
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n"
                          "F1,R1,ZA,ZN\nF2,R1,ZA,ZN\nF1,,,ZB1\nF2,,,ZB1\nF1,R1,ZS,\nF2,R1,ZS,\nF1,R1,ZM,ZU\nF2,R1,ZM,ZU\n";
    return f;
}

// A rule at each level of specificity for the ride A -> B, every level
// under it with two prices (so that a level skipped, or taken out of its
// order, shows as a conflict or hides one); or a level alone with two.
FeedFiles levelsFeed(int single, int conflicting)
{
    const char *const levels[] = {"R1,ZA,ZB", ",ZA,ZB", "R1,ZA,", "R1,,ZB", ",ZA,", ",,ZB", "R1,,", ",,"};
    FeedFiles f = smallFeed();
    f["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,終点,\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    if (single >= 0)
        rules += "F1," + QByteArray(levels[single]) + "\nF1B," + levels[single] + '\n'; // one price twice
    rules += "F1," + QByteArray(levels[conflicting]) + "\nF2," + levels[conflicting] + '\n';
    f["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,210,JPY\nF1B,210,JPY\nF2,250,JPY\n";
    f["fare_rules.txt"] = rules;
    return f;
}

FeedFiles withFile(FeedFiles files, const QString &name, const QByteArray &text)
{
    if (text.isNull())
        files.remove(name);
    else
        files[name] = text;
    return files;
}

struct ListedFeed
{
    QString name;
    FeedFiles files; // or, when empty, the feed at `path`
    QString path = {};
    GtfsTable::Encoding encoding = GtfsTable::Encoding::Utf8;
};

QList<ListedFeed> listedFeeds()
{
    const QByteArray unsortedTwoRoutes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                         "T2,10:04:00,10:04:00,P1,2\nU1,09:00:00,09:00:00,X,1\nT1,07:00:00,07:00:00,A,1\n"
                                         "T1,07:04:00,07:04:00,P1,2\nU1,09:05:00,09:05:00,B,2\nT1,07:08:00,07:08:00,Q1,3\n"
                                         "T1,07:12:00,07:12:00,B,4\nU1,09:09:00,09:09:00,Y,3\nT2,10:00:00,10:00:00,A,1\n";
    FeedFiles shiftJis = smallFeed();
    for (const char *name : {"stops.txt", "routes.txt", "trips.txt"})
        shiftJis[name] = Cp932::encode(QString::fromUtf8(shiftJis[name]));
    QList<ListedFeed> feeds = {
        {"the sample feed", {}, SampleFolder},
        {"the sample feed zipped", {}, SampleZip},
        {"a small feed", smallFeed()},
        {"two routes, platforms under stations", twoRouteFeed()},
        {"two routes, their stop times unsorted", withFile(twoRouteFeed(), "stop_times.txt", unsortedTwoRoutes)},
        {"stations above platforms in any order", stationFeed()},
        {"a loop priced per visit", loopFeed()},
        {"rules by contains_id, of unknown fares and routes, for any route",
         withFile(smallFeed(), "fare_rules.txt",
                  "fare_id,route_id,origin_id,destination_id,contains_id\nF1,R1,ZA,ZB,\nF2,R1,,,ZB\nF9,R1,ZA,ZC,\n"
                  "F1,R7,ZA,ZC,\nF2,R1,ZA,ZB,\nF1,,ZB,ZC,\nF2,,ZB,ZC,\nF1,,ZB,ZC,\nF2,,,ZC,\nF1,,,ZC,\n")},
        {"one fare without rules", withFile(withFile(smallFeed(), "fare_rules.txt", {}), "fare_attributes.txt",
                                            "fare_id,price,currency_type\nF1,200,JPY\n")},
        {"fares without rules by route and agency",
         withFile(withFile(twoRouteFeed(), "fare_rules.txt", "fare_id,route_id\n"), "fare_attributes.txt",
                  "fare_id,price,currency_type,agency_id,route_id\nF1,200,JPY,,R1\nF2,300,JPY,,\nF3,400,JPY,,\n")},
        {"a template trip of frequencies.txt", frequencyFeed("T1,07:00:00,09:00:00,1200,1\nT1,12:00:00,13:00:00,600,0\n")},
        {"a frequencies.txt of an unknown trip and a bad row",
         frequencyFeed("T9,07:00:00,09:00:00,1200,1\nT1,09:00:00,08:00:00,600,1\n")},
        {"fares in dollars", withFile(smallFeed(), "fare_attributes.txt", "fare_id,price,currency_type\nF1,2.10,USD\n")},
        {"fare rules cut by a stray quote", withFile(smallFeed(), "fare_rules.txt",
                                                     "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZB\nF2,R1,\"Z\"A,ZC\n")},
        {"trips left out and rows of no trip",
         withFile(withFile(smallFeed(), "trips.txt", "route_id,trip_id\nR1,T1\nR1,T2\nR1,T3\n"), "stop_times.txt",
                  "trip_id,departure_time,stop_id,stop_sequence\nT1,08:00:00,A,1\nT1,08:05:00,Q,2\n"
                  "T2,08:00:00,A,1\nT2,8:5,B,2\nT9,08:00:00,A,1\nT3,09:00:00,A,1\nT3,09:05:00,C,2\nT3,09:06:00,C,2\n")},
        {"two agencies", withFile(withFile(twoRouteFeed(), "agency.txt", "agency_id,agency_name\n1,県営バス\n2,市営バス\n"),
                                  "routes.txt", "route_id,agency_id,route_short_name\nR1,1,1\nR2,3,2\n")},
        {"Shift_JIS read as such", shiftJis, {}, GtfsTable::Encoding::Cp932},
    };
    for (int level = 0; level < 8; ++level) {
        feeds << ListedFeed{QStringLiteral("specificity level %1 alone, two prices").arg(level + 1), levelsFeed(-1, level)};
        for (int below = level + 1; below < 8; ++below)
            feeds << ListedFeed{QStringLiteral("specificity level %1 over level %2").arg(level + 1).arg(below + 1),
                                levelsFeed(level, below)};
    }
    return feeds;
}

struct Reads
{
    GtfsLoader::Result wholeResult, listResult;
    GtfsFeedList whole, list;
};

// The list read, and the list of the whole feed read with the same options.
Reads readBoth(const GtfsFeed &feed, const GtfsLoader::Options &options)
{
    Reads reads;
    GtfsIndex index;
    reads.wholeResult = GtfsLoader::load(feed, options, index);
    if (reads.wholeResult.outcome == GtfsLoader::Outcome::Loaded)
        reads.whole = GtfsFeedList::of(index, options.encoding, options.stopsOfRoute);
    reads.listResult = GtfsLoader::list(feed, options, reads.list);
    return reads;
}

GtfsLoader::Options listOptions(GtfsTable::Encoding encoding, bool faresOptional = true)
{
    GtfsLoader::Options options;
    options.fares = true;
    options.faresOptional = faresOptional;
    options.encoding = encoding;
    return options;
}

// One field a line, which GoogleTest shows as a diff where they differ.
std::string text(const GtfsFeedList &list)
{
    return feedListFields(list).join(u'\n').toStdString();
}

bool openListed(const ListedFeed &listed, GtfsFeed &feed)
{
    if (listed.files.isEmpty())
        return feed.open(listed.path) == GtfsFeed::Outcome::Opened;
    openFeed(feed, listed.files);
    return true;
}

} // namespace

TEST(GtfsFeedList, TheListReadIsTheListOfTheWholeFeed)
{
    for (const ListedFeed &listed : listedFeeds()) {
        SCOPED_TRACE(listed.name.toStdString());
        GtfsFeed feed;
        ASSERT_TRUE(openListed(listed, feed));
        GtfsLoader::Options options = listOptions(listed.encoding);
        const Reads all = readBoth(feed, options);
        ASSERT_EQ(all.wholeResult.outcome, GtfsLoader::Outcome::Loaded) << all.wholeResult.error.toStdString();
        ASSERT_EQ(all.listResult.outcome, GtfsLoader::Outcome::Loaded) << all.listResult.error.toStdString();
        EXPECT_FALSE(all.listResult.readWhole) << "the list's own reading was left for the whole feed's";
        ASSERT_FALSE(all.whole.routes.isEmpty());
        EXPECT_EQ(text(all.list), text(all.whole));
        // and with every stop of each route in turn
        for (const GtfsRoute &route : all.whole.routes) {
            SCOPED_TRACE(route.id.toStdString());
            options.stopsOfRoute = route.id;
            const Reads one = readBoth(feed, options);
            EXPECT_FALSE(one.listResult.readWhole);
            EXPECT_EQ(text(one.list), text(one.whole));
        }
    }
}

// What the list shows of the fixtures, so that both reads cannot agree on
// something wrong: names and zones from above in the file's order, and
// conflicts hidden or shown by the most specific rules.
TEST(GtfsFeedList, TheListShowsNamesFromAboveAndTheConflictsOfTheMostSpecificRules)
{
    GtfsFeed feed;
    openFeed(feed, stationFeed());
    GtfsLoader::Options options = listOptions(GtfsTable::Encoding::Utf8);
    options.stopsOfRoute = "R1";
    GtfsFeedList list;
    ASSERT_EQ(GtfsLoader::list(feed, options, list).outcome, GtfsLoader::Outcome::Loaded);
    ASSERT_EQ(list.patterns.size(), 1);
    QStringList names;
    for (const GtfsListedStop &stop : list.patterns.first().stops)
        names << listedStopText(stop);
    EXPECT_EQ(names.join(u' '), QStringLiteral("A1=駅前 M1= N2=北口 S=自分 U1= B1=本町東 N3=北口 C1=終点"));
    // ZA -> ZN (A1 to N2 and N3), anything to ZB1 (B1), from ZS on (S);
    // ZM -> ZU is no ride: M1 takes its station's empty zone
    EXPECT_EQ(list.patterns.first().conflictingCells, 2 + 6 + 4);
    EXPECT_EQ(list.conflicts.size(), 4);

    // of the six cells of A, B, C (C has no zone)
    struct Case { int single, conflicting, cells; };
    for (const Case &c : {Case{0, 7, 5}, Case{-1, 0, 1}, Case{3, 7, 4}, Case{-1, 7, 6}, Case{6, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.single + 1 << " over " << c.conflicting + 1);
        GtfsFeed levels;
        openFeed(levels, levelsFeed(c.single, c.conflicting));
        ASSERT_EQ(GtfsLoader::list(levels, listOptions(GtfsTable::Encoding::Utf8), list).outcome, GtfsLoader::Outcome::Loaded);
        EXPECT_EQ(list.patterns.first().conflictingCells, c.cells);
    }
}

// A feed the whole reading refuses is refused by the list in its words.
TEST(GtfsFeedList, AFeedIsRefusedByTheListAsByTheWholeReading)
{
    struct Case { const char *name; FeedFiles files; bool notUtf8; bool faresOptional; };
    FeedFiles noStops = smallFeed();
    noStops.remove("stops.txt");
    const Case cases[] = {
        {"a stop twice", withFile(smallFeed(), "stops.txt", "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nA,駅前,ZA\nC,終点,ZC\n"),
         false, true},
        {"a stop without stop_id", withFile(smallFeed(), "stops.txt", "stop_id,stop_name\nA,駅前\n,本町\n"), false, true},
        {"a stop's name not UTF-8", withFile(smallFeed(), "stops.txt", "stop_id,stop_name\nA,\x89\x77\x91\x4f\nB,x\nC,y\n"),
         true, true},
        {"a route's name not UTF-8", withFile(smallFeed(), "routes.txt", "route_id,route_long_name\nR1,\x89\x77\n"), true, true},
        {"stops.txt without stop_name", withFile(smallFeed(), "stops.txt", "stop_id,zone_id\nA,ZA\n"), false, true},
        {"stops.txt with a quote never closed", withFile(smallFeed(), "stops.txt", "stop_id,stop_name\nA,\"駅前\nB,本町\n"),
         false, true},
        {"no stops.txt", noStops, false, true},
        {"a trip of an unknown route", withFile(smallFeed(), "trips.txt", "route_id,trip_id\nR1,T1\nR7,T2\n"), false, true},
        {"a trip twice", withFile(smallFeed(), "trips.txt", "route_id,trip_id\nR1,T1\nR1,T1\n"), false, true},
        {"no stop_times.txt", withFile(smallFeed(), "stop_times.txt", {}), false, true},
        {"fares in dollars where fares must be read",
         withFile(smallFeed(), "fare_attributes.txt", "fare_id,price,currency_type\nF1,2.10,USD\n"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GtfsFeed feed;
        openFeed(feed, c.files);
        const Reads reads = readBoth(feed, listOptions(GtfsTable::Encoding::Utf8, c.faresOptional));
        EXPECT_EQ(reads.wholeResult.outcome, GtfsLoader::Outcome::Refused);
        EXPECT_FALSE(reads.wholeResult.error.isEmpty());
        EXPECT_EQ(reads.listResult.outcome, reads.wholeResult.outcome);
        EXPECT_EQ(reads.listResult.error, reads.wholeResult.error);
        EXPECT_EQ(reads.listResult.notUtf8, c.notUtf8);
        EXPECT_TRUE(reads.list.routes.isEmpty());
    }
}

// A file that cannot be read to its end (here every block from the k-th
// on, as a stop asked from the dialog reads) is told as the whole reading
// tells it, without reading the feed again.
TEST(GtfsFeedList, AFeedCutOffIsToldAsTheWholeReadingTellsIt)
{
    GtfsFeed feed;
    openFeed(feed, twoRouteFeed());
    int blocks = 0;
    const auto cutFrom = [&blocks](int first) { return [&blocks, first](qint64) { return ++blocks < first; }; };
    const GtfsLoader::Options options = listOptions(GtfsTable::Encoding::Utf8);
    GtfsIndex index;
    feed.setWatch(cutFrom(1 << 30));
    ASSERT_EQ(GtfsLoader::load(feed, options, index).outcome, GtfsLoader::Outcome::Loaded);
    const int wholeBlocks = blocks;
    ASSERT_GT(wholeBlocks, 5);
    for (int cut = 1; cut <= wholeBlocks; ++cut) {
        SCOPED_TRACE(cut);
        blocks = 0;
        feed.setWatch(cutFrom(cut));
        GtfsIndex whole;
        const GtfsLoader::Result wholeResult = GtfsLoader::load(feed, options, whole);
        blocks = 0;
        GtfsFeedList list;
        const GtfsLoader::Result listResult = GtfsLoader::list(feed, options, list);
        EXPECT_EQ(listResult.outcome, GtfsLoader::Outcome::Unreadable);
        EXPECT_EQ(listResult.outcome, wholeResult.outcome);
        EXPECT_EQ(listResult.error, wholeResult.error);
        EXPECT_FALSE(listResult.readWhole);
        EXPECT_EQ(blocks, cut) << "nothing read after the cut";
    }
}
