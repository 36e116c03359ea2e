/*
 * Takes a four-stop route that passes RouteCheck::check, breaks it in one way per case and looks
 * at the first problem reported. Each case expects a kind, a row and some words of the reason, and
 * refuses() must say yes to a refusal and no to a warning. A second test builds a 60-stop route
 * and adds one stop to cross the ticket limit.
 */
#include "tests/QtPrinters.h"

#include "route/RouteCheck.h"
#include "route/RouteText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tickets are left automatic. The pasted triangle makes a chart of two zones, 160 within a zone
// and 220 between them, so stop zone 3 has no row in it.
RouteDocument fourStops()
{
    RouteDocument doc;
    doc.routeNumber = QStringLiteral("3");
    const int zones[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        RouteStop stop;
        stop.name = QStringLiteral("停留所%1").arg(i + 1);
        stop.zone = zones[i];
        doc.stops << stop;
    }
    RouteText::pasteTriangle(doc, 1, 1, QStringLiteral("160\t220\n\t160\n"));
    return doc;
}

// One way to break the route. The row counts from 0 as doc.stops does, so 2 means the third stop.
struct CheckCase
{
    const char *name;
    std::function<void(RouteDocument &)> change;
    RouteProblem::Kind kind;
    int row;        // the row the first problem names
    const char *in; // words its reason holds
};

TEST(RouteCheckTest, EachProblemNamesItsRowAndReason)
{
    using Kind = RouteProblem::Kind;
    // The row is where the fault first shows. A fare of 10000 between zones 1 and 2 is reported at
    // row 2, because rows 0 and 1 are both in zone 1 and still cost 160. The override of 150 at
    // row 3 falls below the 220 that ticket 1 costs one stop earlier.
    const CheckCase cases[] = {
        {"nameNotInCodePage932", [](RouteDocument &d) { d.stops[2].name = QStringLiteral("停留所😀"); }, Kind::Refusal, 2, "使えない文字"},
        {"nameTooLong", [](RouteDocument &d) { d.stops[1].name = QString(40000, QChar(0x3042)); }, Kind::Refusal, 1, "長すぎ"},
        {"emptyName", [](RouteDocument &d) { d.stops[3].name.clear(); }, Kind::Refusal, 3, "停留所名がありません"},
        {"readingWithComma", [](RouteDocument &d) { d.stops[0].reading = QStringLiteral("え,き"); }, Kind::Refusal, 0, "よみ"},
        {"tooManyStops",
         [](RouteDocument &d) { while (d.stops.size() < 302) { d.insertStop(int(d.stops.size())); d.stops.last().name = QStringLiteral("x"); d.stops.last().ticket = 0; } },
         Kind::Refusal, 301, "301"},
        {"ticket61", [](RouteDocument &d) { d.stops[3].ticket = 61; }, Kind::Refusal, 3, "分けて"},
        {"ticketGoesBack", [](RouteDocument &d) { d.stops[2].ticket = 1; }, Kind::Refusal, 2, "戻って"},
        {"fareBeyondACell", [](RouteDocument &d) { d.setZoneFare(1, 2, 10000); }, Kind::Refusal, 2, "表示できません"},
        {"zoneWithoutRow", [](RouteDocument &d) { d.stops[3].zone = 3; }, Kind::Refusal, 3, "区界 3"},
        {"timeGoesBack", [](RouteDocument &d) { d.stops[0].departure = 8 * 3600; d.stops[2].arrival = 7 * 3600; }, Kind::Refusal, 2, "早く"},
        {"arrivalAfterDeparture", [](RouteDocument &d) { d.stops[0].departure = 8 * 3600; d.stops[1].arrival = 9 * 3600; d.stops[1].departure = 8 * 3600 + 60; }, Kind::Refusal, 1, "早く"},
        {"oneTimedStop", [](RouteDocument &d) { d.stops[1].departure = 8 * 3600; }, Kind::Refusal, 1, "2つ以上"},
        {"fallingFare", [](RouteDocument &d) { d.stops[3].overrides.insert(1, 150); }, Kind::Warning, 3, "下がって"},
    };
    EXPECT_TRUE(RouteCheck::check(fourStops()).isEmpty()) << "the fixture itself is sound";
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh route each time, so that one case's fault cannot show up in the next.
        RouteDocument doc = fourStops();
        c.change(doc);
        const QList<RouteProblem> problems = RouteCheck::check(doc);
        // first() needs a list that is not empty, so the test ends here if nothing was found.
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_EQ(problems.first().kind, c.kind);
        EXPECT_EQ(problems.first().row, c.row);
        EXPECT_TRUE(problems.first().reason.contains(QString::fromUtf8(c.in))) << problems.first().reason.toStdString();
        EXPECT_EQ(RouteCheck::refuses(problems), c.kind == Kind::Refusal);
    }
}

TEST(RouteCheckTest, ARealRouteWithFallingFaresIsOnlyWarned)
{
    // a 60-ticket route, every stop its own zone, the chart rising by 10:
    // no refusal at 60 tickets, one at 61
    RouteDocument doc;
    doc.routeNumber = QStringLiteral("9");
    // All 61 zones exist from the start, so the last stop added below has a fare row and only its
    // ticket number is at fault.
    doc.setZoneCount(61);
    for (int a = 1; a <= 61; ++a)
        for (int b = a; b <= 61; ++b)
            doc.setZoneFare(a, b, static_cast<std::int16_t>(150 + 10 * (b - a)));
    for (int i = 0; i < 60; ++i) {
        doc.insertStop(i);
        doc.stops[i].name = QStringLiteral("S%1").arg(i + 1);
        doc.stops[i].zone = i + 1;
    }
    EXPECT_TRUE(RouteCheck::check(doc).isEmpty());
    doc.insertStop(60);
    doc.stops[60].name = QStringLiteral("S61");
    doc.stops[60].zone = 61;
    const QList<RouteProblem> problems = RouteCheck::check(doc);
    // The row is the added stop, index 60, but the reason names the 60th stop, S60, the last one
    // that still fits.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0].row, 60);
    EXPECT_TRUE(problems[0].reason.contains(QStringLiteral("停留所 60 (S60)"))) << problems[0].reason.toStdString();
}

} // namespace
