// The feed read for the import dialog: a list of its routes, then one route
// with everything its import needs; the bytes told as they are read, and a
// stop asked meanwhile ending either read.
#include "TestFeed.h"

#include "gtfs/GtfsFeedLoad.h"
#include "platform/Cp932.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

// Runs the list read (no trip) or the route read of `trip`, giving whether
// it read and what it told.
struct Read
{
    GtfsFeedLoad::Outcome outcome;
    QString error;
    std::shared_ptr<GtfsFeedList> list;
    std::shared_ptr<GtfsIndex> index;
};

Read read(const QString &path, const QByteArray &trip, const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress = {},
          GtfsTable::Encoding encoding = GtfsTable::Encoding::Utf8)
{
    if (trip.isEmpty()) {
        const GtfsFeedLoad::ListResult list = GtfsFeedLoad::list(path, cancel, progress);
        return {list.outcome, list.error, list.list, nullptr};
    }
    const GtfsFeedLoad::RouteResult route = GtfsFeedLoad::route(path, trip, encoding, cancel, progress);
    return {route.outcome, route.error, nullptr, route.index};
}

TEST(GtfsFeedLoad, TheListAndARouteAreReadTellingTheBytesAsTheyGo)
{
    for (const QByteArray trip : {QByteArray(), QByteArray("T12o_x")}) {
        SCOPED_TRACE(trip.isEmpty() ? "the list" : "the route of trip T12o_x");
        std::atomic_bool cancel = false;
        QList<std::pair<qint64, qint64>> told;
        const Read result = read(SampleZip, trip, cancel, [&](qint64 done, qint64 total) { told.append({done, total}); });
        ASSERT_EQ(result.outcome, GtfsFeedLoad::Outcome::Loaded) << result.error.toStdString();
        ASSERT_FALSE(told.isEmpty());
        for (qsizetype i = 1; i < told.size(); ++i)
            EXPECT_GT(told[i].first, told[i - 1].first);
        EXPECT_EQ(told.last().first, told.last().second); // every byte of the files read, none counted twice
        if (trip.isEmpty()) {
            ASSERT_TRUE(result.list);
            EXPECT_TRUE(result.list->routeById.contains("R12_out"));
            EXPECT_EQ(result.list->routes.size(), 3);
            EXPECT_EQ(result.list->encoding, GtfsTable::Encoding::Utf8);
            EXPECT_TRUE(result.list->encodingNote.isEmpty());
            EXPECT_TRUE(result.list->fareProblem.isEmpty());
            continue;
        }
        ASSERT_TRUE(result.index);
        EXPECT_TRUE(result.index->faresRead);
        EXPECT_FALSE(result.index->readingOfStop.isEmpty() && result.index->readingOfText.isEmpty()); // the readings too
        const int route = result.index->routeById.value("R12_out", -1);
        ASSERT_GE(route, 0);
        EXPECT_EQ(result.index->routes[route].patterns.size(), 2); // both of the route's patterns
        for (const GtfsPattern &pattern : result.index->patterns)
            EXPECT_EQ(pattern.route, route) << "a pattern of another route: " << pattern.firstTrip.toStdString();
        EXPECT_TRUE(result.index->patternOfTrip.contains("T12o_x"));
    }
}

TEST(GtfsFeedLoad, AStopAskedWhileReadingEndsIt)
{
    // A route's read stopped in its first pass, through its trips, goes on
    // to read the feed whole as it does when that pass fails, and that read
    // stops at its first block.
    const struct { const char *name; QByteArray trip; int blocks; } cases[] = {
        {"the list", {}, 1},
        {"a route", "T12o_1", 2},
    };
    for (const auto &[name, trip, blocks] : cases) {
        SCOPED_TRACE(name);
        std::atomic_bool cancel = false;
        int calls = 0;
        const Read result = read(SampleZip, trip, cancel, [&](qint64, qint64) {
            ++calls;
            cancel = true; // as the dialog's 中止 does from the other thread
        });
        EXPECT_EQ(result.outcome, GtfsFeedLoad::Outcome::Cancelled);
        EXPECT_FALSE(result.list);
        EXPECT_FALSE(result.index);
        EXPECT_EQ(calls, blocks); // nothing read after the stop
    }
}

TEST(GtfsFeedLoad, AFaultOfTheFeedIsReportedAndAFaultOfTheFaresKept)
{
    QTemporaryDir dir;
    for (const QByteArray trip : {QByteArray(), QByteArray("T1")}) {
        SCOPED_TRACE(trip.isEmpty() ? "the list" : "the route");
        std::atomic_bool cancel = false;
        const Read missing = read(dir.filePath(QStringLiteral("none.zip")), trip, cancel);
        EXPECT_EQ(missing.outcome, GtfsFeedLoad::Outcome::Failed);
        EXPECT_TRUE(missing.error.contains(QStringLiteral("none.zip"))) << missing.error.toStdString();

        FeedFiles files = smallFeed();
        files.remove("stop_times.txt");
        ASSERT_TRUE(writeFeedFolder(dir.filePath(QStringLiteral("broken")), files));
        const Read broken = read(dir.filePath(QStringLiteral("broken")), trip, cancel);
        EXPECT_EQ(broken.outcome, GtfsFeedLoad::Outcome::Failed);
        EXPECT_TRUE(broken.error.contains(QStringLiteral("stop_times.txt"))) << broken.error.toStdString();

        files = smallFeed();
        files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,2.10,USD\n";
        ASSERT_TRUE(writeFeedFolder(dir.filePath(QStringLiteral("dollars")), files));
        const Read dollars = read(dir.filePath(QStringLiteral("dollars")), trip, cancel);
        ASSERT_EQ(dollars.outcome, GtfsFeedLoad::Outcome::Loaded) << dollars.error.toStdString();
        const QString fareProblem = trip.isEmpty() ? dollars.list->fareProblem : dollars.index->fareProblem;
        EXPECT_TRUE(fareProblem.contains(QStringLiteral("USD"))) << fareProblem.toStdString();
        EXPECT_EQ(trip.isEmpty() ? dollars.list->patterns.size() : dollars.index->patterns.size(), 1);
    }
}

// The list finds a feed in Shift_JIS and says so; the route is read in it.
TEST(GtfsFeedLoad, AShiftJisFeedIsListedAndItsRouteReadAsShiftJis)
{
    QTemporaryDir dir;
    FeedFiles files = smallFeed();
    for (const char *name : {"stops.txt", "routes.txt", "trips.txt"})
        files[name] = Cp932::encode(QString::fromUtf8(files[name]));
    ASSERT_TRUE(writeFeedFolder(dir.path(), files));
    std::atomic_bool cancel = false;
    const Read list = read(dir.path(), {}, cancel);
    ASSERT_EQ(list.outcome, GtfsFeedLoad::Outcome::Loaded) << list.error.toStdString();
    EXPECT_EQ(list.list->encoding, GtfsTable::Encoding::Cp932);
    EXPECT_EQ(list.list->encodingNote,
              QStringLiteral("文字コード: UTF-8 ではないので（stops.txt line 2）、Shift_JIS（コードページ 932）として読みました"));
    ASSERT_EQ(list.list->patterns.size(), 1);
    EXPECT_EQ(list.list->patterns[0].last.name, QStringLiteral("終点"));

    const Read route = read(dir.path(), list.list->patterns[0].firstTrip, cancel, {}, list.list->encoding);
    ASSERT_EQ(route.outcome, GtfsFeedLoad::Outcome::Loaded) << route.error.toStdString();
    ASSERT_EQ(route.index->stops.size(), 3);
    EXPECT_EQ(route.index->stops[1].name, QStringLiteral("本町"));
    // read as UTF-8 it is refused, as the list's first read was
    const Read asUtf8 = read(dir.path(), list.list->patterns[0].firstTrip, cancel);
    EXPECT_EQ(asUtf8.outcome, GtfsFeedLoad::Outcome::Failed);
    EXPECT_TRUE(asUtf8.error.contains(QStringLiteral("is not UTF-8"))) << asUtf8.error.toStdString();
}

} // namespace
