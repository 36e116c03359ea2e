// Which of a zone pair's conflicting prices a cell takes.
#include "gtfs/FareConflictRule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Fare = FareRuleIndex::Fare;

// Puts one list of three prices through FareConflict::choose under each rule, varying only the
// fare so far and the fare an earlier visit took, and then checks the text that describes a
// conflict. The second test sends each rule's name through parse and back.
TEST(FareConflictRule, EachRuleTakesItsPrice)
{
    // in file order: the dearer rule first
    const QList<Fare> prices = {{320, 0, "F320", 2}, {210, 1, "F210", 3}, {260, 2, "F260", 4}};
    struct Case
    {
        const char *name;
        FareConflictRule rule;
        // No previous fare marks the boarding stop's own cell, while 0 is a ride that has not cost
        // anything yet.
        std::optional<qint64> previous, earlierVisit;
        qint64 price;
    } const cases[] = {
        {"ride, first stop of the ride", FareConflictRule::Ride, 0, std::nullopt, 210},
        {"ride, after a 230 yen stop", FareConflictRule::Ride, 230, std::nullopt, 260},
        {"ride, after exactly 260", FareConflictRule::Ride, 260, std::nullopt, 260},
        {"ride, after 300", FareConflictRule::Ride, 300, std::nullopt, 320},
        {"ride, every price would fall: the first rule", FareConflictRule::Ride, 400, std::nullopt, 320},
        {"ride, the boarding stop's own cell: the lowest", FareConflictRule::Ride, std::nullopt, std::nullopt, 210},
        {"ride, second visit after a flat 210: above the first visit's", FareConflictRule::Ride, 210, 210, 260},
        {"ride, second visit, first took 260", FareConflictRule::Ride, 210, 260, 320},
        {"ride, second visit, nothing above the first: not below the fare so far", FareConflictRule::Ride, 230, 320, 260},
        {"ride, the boarding stop's own cell ignores visits", FareConflictRule::Ride, std::nullopt, 260, 210},
        {"first", FareConflictRule::First, 250, std::nullopt, 320},
        {"lowest", FareConflictRule::Lowest, 250, 210, 210},
        {"highest", FareConflictRule::Highest, 0, std::nullopt, 320},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ride takes the lowest price not below the previous fare: 230 rules out 210 and gives
        // 260, and exactly 260 still gives 260. After 400 nothing is left, so the first listed,
        // 320, stands. An earlier visit's fare must be exceeded, not just met: 210 gives 260. If
        // nothing exceeds it, as with 320, only the previous fare counts.
        EXPECT_EQ(FareConflict::choose(prices, c.rule, c.previous, c.earlierVisit).price, c.price);
    }
    EXPECT_EQ(FareConflict::choose({}, FareConflictRule::Ride, 0).fareId, QByteArray()) << "no rule, no fare";
    // Only the first price names the file; the later ones give just their line.
    EXPECT_EQ(FareConflict::describe(prices.mid(0, 2)),
              QStringLiteral("320 (fare F320, fare_rules.txt line 2), 210 (fare F210, line 3)"));
}

TEST(FareConflictRule, NamesReadBack)
{
    for (const FareConflictRule rule : {FareConflictRule::Ride, FareConflictRule::First, FareConflictRule::Lowest,
                                        FareConflictRule::Highest})
        EXPECT_EQ(FareConflict::parse(FareConflict::name(rule)), rule);
    // Names are matched by case, and an unknown or empty one gives no value instead of a default
    // rule.
    EXPECT_FALSE(FareConflict::parse(QStringLiteral("Ride")));
    EXPECT_FALSE(FareConflict::parse(QString()));
}

} // namespace
