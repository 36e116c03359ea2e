// The feed read for the import dialog: everything the import needs, the
// bytes told as they are read, and a stop asked meanwhile ending it.
#include "TestFeed.h"

#include "gtfs/GtfsFeedLoad.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

TEST(GtfsFeedLoad, ReadsTheWholeFeedTellingTheBytesAsTheyGo)
{
    std::atomic_bool cancel = false;
    QList<std::pair<qint64, qint64>> told;
    const GtfsFeedLoad::Result result =
        GtfsFeedLoad::run(SampleZip, cancel, [&](qint64 done, qint64 total) { told.append({done, total}); });
    ASSERT_EQ(result.outcome, GtfsFeedLoad::Outcome::Loaded) << result.error.toStdString();
    ASSERT_TRUE(result.index);
    EXPECT_TRUE(result.index->routeById.contains("R12_out"));
    EXPECT_TRUE(result.index->faresRead);
    EXPECT_FALSE(result.index->readingOfStop.isEmpty() && result.index->readingOfText.isEmpty()); // the readings too
    ASSERT_FALSE(told.isEmpty());
    for (qsizetype i = 1; i < told.size(); ++i)
        EXPECT_GT(told[i].first, told[i - 1].first);
    EXPECT_EQ(told.last().first, told.last().second); // every byte of the files read, none counted twice
}

TEST(GtfsFeedLoad, AStopAskedWhileReadingEndsIt)
{
    std::atomic_bool cancel = false;
    int calls = 0;
    const GtfsFeedLoad::Result result = GtfsFeedLoad::run(SampleZip, cancel, [&](qint64, qint64) {
        ++calls;
        cancel = true; // as the dialog's 中止 does from the other thread
    });
    EXPECT_EQ(result.outcome, GtfsFeedLoad::Outcome::Cancelled);
    EXPECT_FALSE(result.index);
    EXPECT_EQ(calls, 1); // nothing read after the stop
}

TEST(GtfsFeedLoad, AFaultOfTheFeedIsReportedAndAFaultOfTheFaresKept)
{
    QTemporaryDir dir;
    std::atomic_bool cancel = false;
    const GtfsFeedLoad::Result missing = GtfsFeedLoad::run(dir.filePath(QStringLiteral("none.zip")), cancel);
    EXPECT_EQ(missing.outcome, GtfsFeedLoad::Outcome::Failed);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.zip"))) << missing.error.toStdString();

    FeedFiles files = smallFeed();
    files.remove("stop_times.txt");
    ASSERT_TRUE(writeFeedFolder(dir.filePath(QStringLiteral("broken")), files));
    const GtfsFeedLoad::Result broken = GtfsFeedLoad::run(dir.filePath(QStringLiteral("broken")), cancel);
    EXPECT_EQ(broken.outcome, GtfsFeedLoad::Outcome::Failed);
    EXPECT_TRUE(broken.error.contains(QStringLiteral("stop_times.txt"))) << broken.error.toStdString();

    files = smallFeed();
    files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,2.10,USD\n";
    ASSERT_TRUE(writeFeedFolder(dir.filePath(QStringLiteral("dollars")), files));
    const GtfsFeedLoad::Result dollars = GtfsFeedLoad::run(dir.filePath(QStringLiteral("dollars")), cancel);
    ASSERT_EQ(dollars.outcome, GtfsFeedLoad::Outcome::Loaded) << dollars.error.toStdString();
    EXPECT_TRUE(dollars.index->fareProblem.contains(QStringLiteral("USD"))) << dollars.index->fareProblem.toStdString();
    EXPECT_EQ(dollars.index->patterns.size(), 1);
}

} // namespace
