// Which fare rule applies when several could.
#include "gtfs/FareRuleIndex.h"

#include <gtest/gtest.h>

namespace {

// Fills a FareRuleIndex with rules and checks what its lookups return for a route and a zone pair.
// find settles on one fare, first by how specific the rule is and then by price, while prices and
// conflicts keep the differing prices of equally specific rules visible. Rules are added in file
// order, which the expected results rely on.
constexpr int RouteA = 0;
constexpr int RouteB = 1;
// Stands for a rule tied to no route; an empty zone likewise leaves that end open.
constexpr int Any = -1;

TEST(FareRuleIndex, TheMostSpecificRuleWins)
{
    FareRuleIndex index;
    int row = 0;
    // Z1 to Z2 on RouteA also fits the zones rule and the route+origin rule, so its 250 shows that
    // route and both zones together come first.
    index.addRule(row++, RouteA, "Z1", "Z2", "route+zones", 250);
    index.addRule(row++, Any, "Z1", "Z2", "zones", 300);
    index.addRule(row++, RouteA, "Z1", "", "route+origin", 400);
    index.addRule(row++, RouteA, "", "Z3", "route+destination", 410);
    index.addRule(row++, Any, "Z4", "", "origin", 420);
    index.addRule(row++, Any, "", "Z5", "destination", 430);
    index.addRule(row++, RouteB, "", "", "flat B", 500);

    struct Case
    {
        const char *name;
        // RouteA has no flat fare, so Z6 to Z7 finds nothing and gives an empty fareId. Z2 to Z1
        // finds nothing either, as no rule starts at Z2 or ends at Z1.
        int route;
        QByteArray from, to, fareId;
    } const cases[] = {
        {"zones with the route", RouteA, "Z1", "Z2", "route+zones"},
        {"zones alone for another route", RouteB, "Z1", "Z2", "zones"},
        {"origin with the route", RouteA, "Z1", "Z9", "route+origin"},
        {"destination with the route", RouteA, "Z6", "Z3", "route+destination"},
        {"origin alone", RouteA, "Z4", "Z6", "origin"},
        {"destination alone", RouteA, "Z7", "Z5", "destination"},
        {"flat fare of the route", RouteB, "Z6", "Z7", "flat B"},
        {"a stop without a zone takes the flat fare", RouteB, "", "Z2", "flat B"},
        {"nothing applies", RouteA, "Z6", "Z7", ""},
        {"the opposite direction is another journey", RouteA, "Z2", "Z1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(index.find(c.route, c.from, c.to).fareId, c.fareId);
    }
    EXPECT_EQ(index.find(RouteA, "Z1", "Z2").rule, 0);
    EXPECT_EQ(index.find(RouteA, "Z1", "Z2").price, 250);
}

TEST(FareRuleIndex, EquallySpecificRulesChargeTheLowerPrice)
{
    FareRuleIndex index;
    index.addRule(0, RouteA, "Z1", "Z2", "card", 240);
    index.addRule(1, RouteA, "Z1", "Z2", "cash", 250);
    index.addRule(2, RouteA, "Z1", "Z2", "dearer", 260);
    EXPECT_EQ(index.find(RouteA, "Z1", "Z2").fareId, "card");
    // At 100 this undercuts the card's 240, but price is compared only between equally specific
    // rules. It applies where nothing closer fits, as for RouteB from Z8 to Z9.
    index.addRule(3, Any, "", "", "feed-wide", 100);
    EXPECT_EQ(index.find(RouteA, "Z1", "Z2").fareId, "card") << "a cheaper but vaguer rule does not win";
    EXPECT_EQ(index.find(RouteB, "Z8", "Z9").fareId, "feed-wide");
}

// A zone pair priced twice is a conflict; the same price twice is not.
TEST(FareRuleIndex, ConflictsAreZonePairsWithMoreThanOnePrice)
{
    FareRuleIndex index;
    index.addRule(0, RouteA, "Z1", "Z2", "second visit", 320, 2);
    index.addRule(1, RouteA, "Z1", "Z2", "first visit", 210, 3);
    index.addRule(2, RouteA, "Z1", "Z2", "first visit again", 210, 4);
    index.addRule(3, RouteA, "Z1", "Z3", "cash", 260, 5);
    index.addRule(4, RouteA, "Z1", "Z3", "card", 260, 6);
    index.addRule(5, Any, "", "", "flat", 200, 7);
    index.addRule(6, Any, "", "", "flat, dearer", 220, 8);

    const QList<FareRuleIndex::Fare> prices = index.prices(RouteA, "Z1", "Z2");
    ASSERT_EQ(prices.size(), 2);
    EXPECT_EQ(prices[0].fareId, "second visit") << "in the order of the file";
    EXPECT_EQ(prices[1].line, 3);
    EXPECT_EQ(index.prices(RouteA, "Z1", "Z3").size(), 1);
    // The cheaper rule was added second here, so the lower price wins whatever the order.
    EXPECT_EQ(index.find(RouteA, "Z1", "Z2").price, 210);

    const QList<FareRuleIndex::Conflict> conflicts = index.conflicts();
    // Z1 to Z3 is left out because both its rules cost 260. The two flat fares, 200 and 220, count
    // as a conflict of their own, with both zones empty.
    ASSERT_EQ(conflicts.size(), 2);
    EXPECT_EQ(conflicts[0].route, RouteA);
    EXPECT_EQ(conflicts[0].origin, "Z1");
    EXPECT_EQ(conflicts[0].destination, "Z2");
    EXPECT_EQ(conflicts[1].route, Any);
    EXPECT_EQ(conflicts[1].origin, QByteArray());
    EXPECT_EQ(conflicts[1].prices.size(), 2);
}

} // namespace
