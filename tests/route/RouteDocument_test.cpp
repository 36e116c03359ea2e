#include "tests/QtPrinters.h"

#include "operation/FareFile.h"
#include "route/RouteDocument.h"
#include "route/RouteText.h"

#include <gtest/gtest.h>

namespace {

// Six stops in three zones as a printed chart has them: tickets 1..6, the
// zones 1 1 2 2 3 3, fares 150 within a zone, 200 to the next, 260 across two.
RouteDocument sixStops()
{
    RouteDocument doc;
    doc.routeNumber = QStringLiteral("7");
    const int zones[] = {1, 1, 2, 2, 3, 3};
    for (int i = 0; i < 6; ++i) {
        RouteStop stop;
        stop.name = QStringLiteral("停留所%1").arg(i + 1);
        stop.zone = zones[i];
        doc.stops << stop;
    }
    EXPECT_EQ(RouteText::pasteTriangle(doc, 1, 1, QStringLiteral("150\t200\t260\n\t150\t200\n\t\t150\n")), QString());
    return doc;
}

TEST(RouteDocumentTest, FaresFollowTheZonesOfIssuingStopAndStopShown)
{
    const RouteDocument doc = sixStops();
    ASSERT_EQ(doc.zoneCount(), 3);
    EXPECT_EQ(doc.ticketNumbers(), (QList<std::int16_t>{1, 2, 3, 4, 5, 6}));
    const int expected[6][7] = {
        // tickets 1..6, then 7 which no stop issues
        {150, 0, 0, 0, 0, 0, 0},
        {150, 150, 0, 0, 0, 0, 0},
        {200, 200, 150, 0, 0, 0, 0},
        {200, 200, 150, 150, 0, 0, 0},
        {260, 260, 200, 200, 150, 0, 0},
        {260, 260, 200, 200, 150, 150, 0},
    };
    const QList<FareRecord> records = doc.records();
    for (int row = 0; row < 6; ++row) {
        for (int t = 1; t <= 7; ++t) {
            EXPECT_EQ(doc.fare(row, t), expected[row][t - 1]) << "stop " << row + 1 << " ticket " << t;
            EXPECT_EQ(records[row].Column(t), expected[row][t - 1]) << "stop " << row + 1 << " ticket " << t;
        }
    }
}

TEST(RouteDocumentTest, SharedAndTypedTicketNumbersIssueOnce)
{
    RouteDocument doc = sixStops();
    doc.stops[1].ticket = 1; // the second stop hands out ticket 1 too
    doc.stops[3].ticket = 5; // typed: the automatic ones go on from it
    EXPECT_EQ(doc.ticketNumbers(), (QList<std::int16_t>{1, 1, 2, 5, 6, 7}));
    // ticket 1 comes from the first stop (zone 1), ticket 2 from the third (zone 2)
    EXPECT_EQ(doc.fare(5, 1), 260);
    EXPECT_EQ(doc.fare(5, 2), 200);
    EXPECT_EQ(doc.fare(5, 3), 0) << "no stop issues ticket 3";
    EXPECT_EQ(doc.fare(5, 5), 200);
}

TEST(RouteDocumentTest, OverridesWinAndMinusOneIsKept)
{
    RouteDocument doc = sixStops();
    doc.stops[4].overrides.insert(1, 240);
    doc.setZoneFare(3, 1, -1); // the mirror cell is the same cell
    EXPECT_EQ(doc.zoneFare(1, 3), -1);
    EXPECT_EQ(doc.fare(4, 1), 240);
    EXPECT_EQ(doc.fare(5, 1), -1);
    EXPECT_EQ(doc.records()[4].Column(1), 240);
}

TEST(RouteDocumentTest, RecordsOfADerivedRouteOpenBackAsTheSameGrid)
{
    const RouteDocument doc = sixStops();
    const RouteDocument opened = RouteDocument::fromRecords(doc.records());
    EXPECT_EQ(opened.records(), doc.records());
    EXPECT_EQ(opened.zoneCount(), 3) << "zones found from the fares";
    for (int a = 1; a <= 3; ++a)
        for (int b = a; b <= 3; ++b)
            EXPECT_EQ(opened.zoneFare(a, b), doc.zoneFare(a, b)) << a << "-" << b;
    for (const RouteStop &stop : opened.stops)
        EXPECT_TRUE(stop.overrides.isEmpty()) << stop.name.toStdString();

    RouteDocument odd = sixStops();
    odd.stops[2].overrides.insert(2, 210);
    EXPECT_EQ(RouteDocument::fromRecords(odd.records()).records(), odd.records());
}

TEST(RouteDocumentTest, FileNumbersAreWholeNumbersWrittenPlainly)
{
    const struct
    {
        const char *name;
        QString number;
        bool takes;
    } cases[] = {
        {"one digit", QStringLiteral("7"), true},
        {"zero", QStringLiteral("0"), true},
        {"five digits", QStringLiteral("99999"), true},
        {"empty", QString(), false},
        {"leading zero", QStringLiteral("012"), false},
        {"plus sign", QStringLiteral("+12"), false},
        {"minus sign", QStringLiteral("-1"), false},
        {"letters", QStringLiteral("12a"), false},
        {"a path", QStringLiteral("../12"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RouteDocument::isFileNumber(c.number), c.takes) << c.name;
}

TEST(RouteDocumentTest, FaresThatFitNoZoneAreKeptAsOverrides)
{
    // Every fare different: no two stops share a zone, and whatever the
    // chart cannot give is an override; the file comes back all the same.
    QList<FareRecord> records;
    for (int r = 0; r < 5; ++r) {
        FareRecord record;
        record.StopName = QByteArray("S") + QByteArray::number(r);
        record.TicketNumber = static_cast<std::int16_t>(r + 1);
        for (int c = 1; c <= 150; ++c)
            record.columns[c - 1] = static_cast<std::int16_t>(c <= r + 1 ? r * 100 + c : (c > 60 ? c : 0));
        records << record;
    }
    records[2].columns[40] = 77; // a fare of a ticket no stop issues
    const RouteDocument doc = RouteDocument::fromRecords(records);
    EXPECT_EQ(doc.records(), records);
    EXPECT_EQ(FareFile::encode(doc.records()), FareFile::encode(records));
}

} // namespace
