// The demo routes ship as CSV sources and the fare files made from them; a
// source edited without remaking its file would show stale fares.
#include "operation/DataIo.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"
#include "tools/hy3tool/FareFileCheck.h"
#include "tools/hy3tool/RouteCsv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QDir routes()
{
    return QDir(QStringLiteral(DEMO_ROUTES_DIR));
}

// The route spreadsheets; the announcement files (NNtp.csv), the timetables
// (NNtt.csv), the reading table (readings.csv) and the names in other
// languages (names.csv) beside them are not.
QStringList routeCsvs()
{
    QStringList csvs = routes().entryList({"*.csv"}, QDir::Files);
    csvs.removeIf([](const QString &name) {
        return name.endsWith(QLatin1String("tp.csv")) || name.endsWith(QLatin1String("tt.csv")) ||
               name == QLatin1String("readings.csv") || name == QLatin1String("names.csv");
    });
    return csvs;
}

TEST(DemoRoutes, EveryFareFileIsRegularAndMadeFromTheCsvBesideIt)
{
    const QStringList csvs = routeCsvs();
    const QStringList files = routes().entryList({"*.hy3"}, QDir::Files);
    ASSERT_GE(csvs.size(), 3);
    ASSERT_EQ(files.size(), csvs.size());
    for (const QString &csv : csvs) {
        SCOPED_TRACE(csv.toStdString());
        const RouteCsvResult route = RouteCsv::parse(readAll(routes().filePath(csv)));
        ASSERT_EQ(route.error, QString());
        const QByteArray fareFile = readAll(routes().filePath(QFileInfo(csv).completeBaseName() + ".hy3"));
        EXPECT_EQ(fareFile, FareFile::encode(route.records));
        EXPECT_TRUE(FareFileCheck::inspect(fareFile).regular());
    }
}

// Route 12 is the one the simulator is first tried with; between them the
// routes must show a short trip, a long one and names the strip must scroll.
TEST(DemoRoutes, CoverShortLongAndLongOrHalfWidthNames)
{
    const RouteCsvResult twelve = RouteCsv::parse(readAll(routes().filePath("12.csv")));
    ASSERT_FALSE(twelve.records.isEmpty());

    int shortest = 301, longest = 0;
    bool longName = false, halfWidth = false;
    for (const QString &csv : routeCsvs()) {
        const QList<FareRecord> records = RouteCsv::parse(readAll(routes().filePath(csv))).records;
        shortest = std::min(shortest, int(records.size()));
        longest = std::max(longest, int(records.size()));
        for (const FareRecord &r : records) {
            const QString name = Cp932::decode(r.StopName);
            longName |= name.size() >= 7;
            halfWidth |= r.StopName.size() < 2 * name.size();
        }
    }
    EXPECT_LE(shortest, 12);
    EXPECT_GE(longest, 40);
    EXPECT_TRUE(longName);
    EXPECT_TRUE(halfWidth);
}

TEST(DemoRoutes, EveryTimetableReadsAndFitsItsRoute)
{
    const QStringList timetables = routes().entryList({"*tt.csv"}, QDir::Files);
    ASSERT_FALSE(timetables.isEmpty()); // route 12 runs by itself
    for (const QString &name : timetables) {
        const TimetableResult result = TimetableFile::read(routes().filePath(name));
        ASSERT_EQ(result.outcome, TimetableOutcome::Loaded) << name.toStdString() << ": " << result.message.toStdString();
        FareTable table;
        OperationState state;
        const QString number = name.chopped(6);
        ASSERT_EQ(LoadFareFile(routes().path() + QStringLiteral("/"), number, 1, table, state).outcome,
                  FareFileOutcome::Loaded);
        EXPECT_EQ(result.stops.first().position, 1) << name.toStdString();
        EXPECT_EQ(result.stops.last().position, state.RowCount) << name.toStdString() << ": the trip ends at the terminus";
    }
}

} // namespace
