/*
 * Opens and saves routes through RouteFiles on real folders and checks the results with the
 * readers of each format. A route is a group of files sharing its number: the fares in .hy3, the
 * times in tt.csv and the announcements in tp.csv, with a readings.csv that carries no number. The
 * demo routes are only read; whatever a test writes goes to a temporary folder that is removed
 * with its QTemporaryDir. The tests cover the round trip, the starter announcements, a save that
 * fails halfway and files that cannot be opened as a route.
 */
#include "tests/QtPrinters.h"

#include "operation/FareFile.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"
#include "route/RouteFiles.h"
#include "sound/ReadingsFile.h"
#include "sound/TapeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller for whom
// that matters checks for emptiness first.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The QFile closes on return, so the bytes are on disk before the
// caller opens the path again. A failed ASSERT leaves only this helper, not the test that called
// it.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// LUMICA_ASSET_DIR has to be a string literal, since it is joined to the text after it at compile
// time.
QString demo(const QString &name)
{
    return QStringLiteral(LUMICA_ASSET_DIR "/routes/") + name;
}

TEST(RouteFilesTest, EveryDemoRouteOpensAsItsFileAndSavesBackByteForByte)
{
    for (const char *number : {"12", "35", "108"}) {
        SCOPED_TRACE(number);
        const QString fare = demo(QString::fromLatin1(number) + QStringLiteral(".hy3"));
        const QByteArray original = bytesOf(fare);
        ASSERT_FALSE(original.isEmpty());
        const RouteFiles::Opened opened = RouteFiles::open(fare);
        ASSERT_EQ(opened.error, QString());
        EXPECT_EQ(opened.doc.routeNumber, QString::fromLatin1(number));

        // the derived grid, cell for cell, equals the file's
        FareFileReader reader(original);
        // The count stands ahead of the records, so it is read first; each readRecord() then moves
        // on to the next stop.
        const int count = reader.readCount();
        ASSERT_EQ(opened.doc.stops.size(), count);
        for (int row = 0; row < count; ++row) {
            const FareRecord record = reader.readRecord();
            EXPECT_EQ(opened.doc.ticketAt(row), record.TicketNumber);
            for (int t = 1; t <= 60; ++t)
                ASSERT_EQ(opened.doc.fare(row, t), record.Column(t)) << "stop " << row + 1 << " ticket " << t;
        }
        EXPECT_GT(opened.doc.zoneCount(), 1) << "a real route has more than one fare zone";

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const RouteFiles::Saved saved = RouteFiles::save(dir.path(), opened.doc, false);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // The cell loop above stops at ticket 60; comparing the bytes also covers the later
        // columns, the names and the order of the stops.
        EXPECT_EQ(bytesOf(QDir(dir.path()).filePath(QString::fromLatin1(number) + QStringLiteral(".hy3"))), original);
    }
}

TEST(RouteFilesTest, DemoCompanionsComeInAsReadingsAndTimes)
{
    const RouteFiles::Opened opened = RouteFiles::open(demo(QStringLiteral("12.hy3")));
    ASSERT_EQ(opened.error, QString());
    const ReadingsFileResult readings = ReadingsFile::read(demo(QStringLiteral("readings.csv")));
    const TimetableResult times = TimetableFile::read(demo(QStringLiteral("12tt.csv")));
    ASSERT_EQ(times.outcome, TimetableOutcome::Loaded);
    int withReading = 0;
    for (const RouteStop &stop : opened.doc.stops) {
        // find() gives a negative row for a name the table lacks, and such a stop must have an
        // empty reading.
        const int row = readings.table.find(stop.name);
        EXPECT_EQ(stop.reading, row >= 0 ? readings.table.rows()[row].reading : QString()) << stop.name.toStdString();
        withReading += row >= 0;
    }
    // Without this the loop would also pass if no demo stop had a reading at all.
    EXPECT_GT(withReading, 0);
    for (const TimetableStop &timed : times.stops) {
        // Positions in the timetable count from 1, the stops from 0.
        EXPECT_EQ(opened.doc.stops[timed.position - 1].arrival, timed.arrival);
        EXPECT_EQ(opened.doc.stops[timed.position - 1].departure, timed.departure);
    }

    // saved elsewhere, the timetable reads back as the demo's
    QTemporaryDir dir;
    ASSERT_TRUE(RouteFiles::save(dir.path(), opened.doc, false).ok);
    const TimetableResult again = TimetableFile::read(QDir(dir.path()).filePath(QStringLiteral("12tt.csv")));
    ASSERT_EQ(again.outcome, TimetableOutcome::Loaded);
    EXPECT_EQ(again.stops, times.stops);
}

// A flat fare of 180 in a single zone. Only the middle stop has a reading and no stop has a time,
// so a save of this route writes no timetable.
RouteDocument threeStops()
{
    RouteDocument doc;
    doc.routeNumber = QStringLiteral("5");
    doc.setZoneCount(1);
    doc.setZoneFare(1, 1, 180);
    for (const char *name : {"駅前", "市役所", "終点"}) {
        RouteStop stop;
        stop.name = QString::fromUtf8(name);
        doc.stops << stop;
    }
    doc.stops[1].reading = QStringLiteral("しやくしょ");
    return doc;
}

TEST(RouteFilesTest, StarterAnnouncementsOnlyWhenNoneOrAsked)
{
    QTemporaryDir dir;
    const QString tape = QDir(dir.path()).filePath(QStringLiteral("5tp.csv"));
    RouteDocument doc = threeStops();
    // The last argument asks for starter announcements. It is false here, yet they are written
    // because the folder has none.
    ASSERT_TRUE(RouteFiles::save(dir.path(), doc, false).ok);
    const TapeFileResult starter = TapeFile::read(tape);
    ASSERT_EQ(starter.outcome, TapeFileOutcome::Loaded);
    ASSERT_EQ(starter.entriesRead, 3);
    EXPECT_TRUE(starter.entries[0].AnnounceText.contains(QStringLiteral("終点ゆき")));
    EXPECT_EQ(starter.entries[2].AnnounceText, QStringLiteral("次は、終点、終点です。"));

    put(tape, Cp932::encode(QStringLiteral("\"わたしの放送\",0,0\r\n")));
    // The new name tells the two saves apart: it can reach the announcements only if they are
    // written anew.
    doc.stops[1].name = QStringLiteral("市民会館");
    ASSERT_TRUE(RouteFiles::save(dir.path(), doc, false).ok);
    EXPECT_EQ(Cp932::decode(bytesOf(tape)), QStringLiteral("\"わたしの放送\",0,0\r\n")) << "the user's own file is kept";
    ASSERT_TRUE(RouteFiles::save(dir.path(), doc, true).ok);
    EXPECT_TRUE(Cp932::decode(bytesOf(tape)).contains(QStringLiteral("次は、市民会館です。")));

    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("5tt.csv")))) << "no times, no timetable";
    const ReadingsFileResult readings = ReadingsFile::read(QDir(dir.path()).filePath(QStringLiteral("readings.csv")));
    // The entry saved under the old name is still the first row after the stop was renamed.
    EXPECT_EQ(readings.table.find(QStringLiteral("市役所")), 0);
}

TEST(RouteFilesTest, AFailedSaveKeepsEveryOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    RouteDocument doc = threeStops();
    ASSERT_TRUE(RouteFiles::save(dir.path(), doc, false).ok);
    const QString fare = QDir(dir.path()).filePath(QStringLiteral("5.hy3"));
    const QByteArray before = bytesOf(fare);
    const QByteArray readingsBefore = bytesOf(QDir(dir.path()).filePath(QStringLiteral("readings.csv")));

    // the timetable's name is taken by a folder: the group cannot be written
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("5tt.csv")));
    // Fare, reading and times all change, so the files compared below would differ if any part of
    // the save had gone through. The times also matter because they make the save need 5tt.csv,
    // the name the folder holds.
    doc.setZoneFare(1, 1, 220);
    doc.stops[0].reading = QStringLiteral("えきまえ");
    doc.stops[0].departure = 7 * 3600;
    doc.stops[2].arrival = 7 * 3600 + 600;
    const RouteFiles::Saved saved = RouteFiles::save(dir.path(), doc, false);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("5tt.csv"))) << saved.error.toStdString();
    EXPECT_EQ(bytesOf(fare), before);
    EXPECT_EQ(bytesOf(QDir(dir.path()).filePath(QStringLiteral("readings.csv"))), readingsBefore);
}

TEST(RouteFilesTest, FilesThatAreNoRouteAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The count still promises three records, but the last one is ten bytes short.
    QByteArray cut = FareFile::encode(threeStops().records());
    cut.chop(10);
    // The lengths are given because a plain C string would end at the first zero byte. The count
    // is stored low byte first: 0x2e 0x01 is 46 + 256 = 302, the number of stops RouteCheckTest
    // sees refused.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"count0", QByteArray("\0\0", 2)},
        {"countTooLarge", QByteArray("\x2e\x01", 2)},
        {"cutShort", cut},
    };
    for (const Case &c : cases) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.name) + QStringLiteral(".hy3"));
        put(path, c.bytes);
        const RouteFiles::Opened opened = RouteFiles::open(path);
        EXPECT_TRUE(opened.error.contains(path)) << c.name << ": " << opened.error.toStdString();
        // A refused file must not leave half a route behind, such as the records read before the
        // cut.
        EXPECT_TRUE(opened.doc.stops.isEmpty()) << c.name;
    }
    EXPECT_FALSE(RouteFiles::open(QDir(dir.path()).filePath(QStringLiteral("none.hy3"))).error.isEmpty());
}

} // namespace
