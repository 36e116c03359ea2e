/*
 * Checks how typed and pasted text becomes route data. Single cells go through setStopText and
 * setZoneFareText, blocks through pasteStops and pasteTriangle. Both kinds share a rule that the
 * tests return to: text that is refused gives an error and leaves the data as it was.
 */
#include "tests/QtPrinters.h"

#include "route/RouteText.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteTextTest, CellsTakeWhatTheyHoldAndRefuseTheRest)
{
    using RouteText::StopField;
    struct Case
    {
        const char *name;
        StopField field;
        const char *text;
        bool taken;
        const char *shown; // as the cell shows it after
    };
    // A refused cell shows what a newly inserted stop has: ticket 1, zone 1 and no time. Hours may
    // pass 24, so 25:05:30 is taken, but 48:00 is not.
    const Case cases[] = {
        {"name", StopField::Name, " 駅前 ", true, "駅前"},
        {"ticket", StopField::Ticket, "7", true, "7"},
        {"ticketAutomatic", StopField::Ticket, "", true, "1"},
        {"ticketNegative", StopField::Ticket, "-2", false, "1"},
        {"ticketWord", StopField::Ticket, "abc", false, "1"},
        {"zone", StopField::Zone, "3", true, "3"},
        {"zone0", StopField::Zone, "0", false, "1"},
        {"time", StopField::Arrival, "7:05", true, "7:05"},
        {"timeSeconds", StopField::Departure, "25:05:30", true, "25:05:30"},
        {"time48", StopField::Departure, "48:00", false, ""},
        {"timeMinutes60", StopField::Arrival, "7:60", false, ""},
        {"timeCleared", StopField::Arrival, "", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RouteDocument doc;
        doc.insertStop(0);
        QString error;
        EXPECT_EQ(RouteText::setStopText(doc.stops[0], c.field, QString::fromUtf8(c.text), error), c.taken);
        // The error text must be set exactly when the cell is refused.
        EXPECT_EQ(error.isEmpty(), c.taken);
        EXPECT_EQ(RouteText::stopText(doc, 0, c.field), QString::fromUtf8(c.shown));
    }
}

TEST(RouteTextTest, AChartCellTakesAFareOrEmptyAndRefusesTheRest)
{
    const struct
    {
        const char *name;
        const char *text;
        bool taken;
        int fare; // the cell after, both ways round
    } cases[] = {
        {"fare", " 210 ", true, 210},
        {"noFare", "-1", true, -1},
        {"emptyIsZero", "", true, 0},
        {"belowMinusOne", "-2", false, 180},
        {"tooLarge", "32768", false, 180},
        {"yen", "210円", false, 180},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RouteDocument doc;
        doc.setZoneCount(2);
        doc.setZoneFare(1, 2, 180);
        QString error;
        // Written as (2, 1) but set up as (1, 2): both name one cell. A refused text leaves the
        // 180, as with 32768, one more than a std::int16_t holds.
        EXPECT_EQ(RouteText::setZoneFareText(doc, 2, 1, QString::fromUtf8(c.text), error), c.taken);
        EXPECT_EQ(error.isEmpty(), c.taken);
        EXPECT_EQ(doc.zoneFare(1, 2), c.fare);
        EXPECT_EQ(doc.zoneFare(2, 1), c.fare);
    }
}

TEST(RouteTextTest, APastedBlockFillsFromTheCellAndABadCellChangesNothing)
{
    RouteDocument doc;
    // The document is empty, so the paste adds both stops. The lines end in \r\n, which must not
    // end up in the last cell.
    ASSERT_EQ(RouteText::pasteStops(doc, 0, 0, QStringLiteral("駅前\tえきまえ\t\t1\r\n本町\tほんまち\t\t1\r\n")), QString());
    ASSERT_EQ(doc.stops.size(), 2);
    EXPECT_EQ(doc.stops[1].reading, QStringLiteral("ほんまち"));
    // from the zone column on: zone, arrival, departure; the extra cell is dropped
    ASSERT_EQ(RouteText::pasteStops(doc, 1, 3, QStringLiteral("2\t7:10\t7:11\tmore\n")), QString());
    EXPECT_EQ(doc.stops[1].zone, 2);
    // 7 * 3600 + 660 seconds is 7:11.
    EXPECT_EQ(doc.stops[1].departure, 7 * 3600 + 660);

    const RouteDocument before = doc;
    // Column 3 is the zone. The first two lines are good and the third would need a new stop, but
    // its x refuses the whole block, so no stop is added and no zone changes.
    const QString error = RouteText::pasteStops(doc, 0, 3, QStringLiteral("1\n2\nx\n"));
    EXPECT_TRUE(error.contains(QStringLiteral("行 3 の 区界"))) << error.toStdString();
    EXPECT_EQ(doc, before);

    // The empty cell after c has to survive, or the columns of a copied block would shift.
    EXPECT_EQ(RouteText::blockText(RouteText::parseBlock(QStringLiteral("a\tb\nc\t\n"))), QStringLiteral("a\tb\nc\t\n"));
}

TEST(RouteTextTest, ATrianglePastedInEitherHalfFillsTheChart)
{
    RouteDocument upper;
    ASSERT_EQ(RouteText::pasteTriangle(upper, 1, 1, QStringLiteral("150\t200\t260\n\t150\t200\n\t\t150\n")), QString());
    RouteDocument lower; // as many charts print it: the lower half, row by row
    // The 200 that starts the second line is zone 2 to zone 1, the same cell as the 200 in the
    // first line of the upper half.
    ASSERT_EQ(RouteText::pasteTriangle(lower, 1, 1, QStringLiteral("150\n200\t150\n260\t200\t150\n")), QString());
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(upper.zoneCount(), 3);
    EXPECT_EQ(upper.zoneFare(3, 1), 260);

    const RouteDocument before = upper;
    // The 100 alone would be a valid fare for zone 2, but the bad cell beside it keeps it from
    // being written.
    EXPECT_FALSE(RouteText::pasteTriangle(upper, 2, 2, QStringLiteral("100\t1円\n")).isEmpty());
    EXPECT_EQ(upper, before);
}

} // namespace
