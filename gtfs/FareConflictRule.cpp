/*
 * Settles which of several prices for one zone pair applies, and maps each rule to its text name
 * and back through one table. choose() keeps no state between calls, so for the ride rule the
 * caller has to supply the fares reached earlier on the ride.
 */
#include "gtfs/FareConflictRule.h"

#include <QStringList>

#include <algorithm>

namespace {

struct Named
{
    FareConflictRule rule;
    const char *name;
};

const Named Names[] = {
    {FareConflictRule::Ride, "ride"},
    {FareConflictRule::First, "first"},
    {FareConflictRule::Lowest, "lowest"},
    {FareConflictRule::Highest, "highest"},
};

using Fare = FareRuleIndex::Fare;

bool cheaper(const Fare &a, const Fare &b)
{
    return a.price < b.price;
}

} // namespace

std::optional<FareConflictRule> FareConflict::parse(const QString &name)
{
    for (const Named &n : Names) {
        // The match is exact, so "Ride" with a capital gives nullopt.
        if (name == QLatin1String(n.name))
            return n.rule;
    }
    return std::nullopt;
}

QString FareConflict::name(FareConflictRule rule)
{
    for (const Named &n : Names) {
        if (n.rule == rule)
            return QString::fromLatin1(n.name);
    }
    return {};
}

Fare FareConflict::choose(const QList<Fare> &prices, FareConflictRule rule, std::optional<qint64> previous,
                          std::optional<qint64> earlierVisit)
{
    // An empty list gives a default Fare, whose rule of -1 means no rule; the searches below need
    // an element to dereference.
    if (prices.isEmpty())
        return {};
    switch (rule) {
    case FareConflictRule::First:
        return prices.first();
    case FareConflictRule::Highest:
        return *std::max_element(prices.cbegin(), prices.cend(), cheaper);
    case FareConflictRule::Lowest:
        return *std::min_element(prices.cbegin(), prices.cend(), cheaper);
    case FareConflictRule::Ride:
        break;
    }
    if (!previous)
        return *std::min_element(prices.cbegin(), prices.cend(), cheaper);
    const auto lowestWhere = [&prices](auto fits) -> const Fare * {
        const Fare *best = nullptr;
        for (const Fare &f : prices) {
            if (fits(f.price) && (!best || f.price < best->price))
                best = &f;
        }
        return best;
    };
    const qint64 floor = *previous;
    if (earlierVisit) {
        const qint64 visit = *earlierVisit;
        // With prices 210 and 320, a `previous` of 200 and an `earlierVisit` of 210, only 320
        // passes, though 210 would not make the fare fall.
        if (const Fare *f = lowestWhere([floor, visit](qint64 p) { return p >= floor && p > visit; }))
            return *f;
    }
    // With prices 210 and 320 and both bounds at 320, nothing is higher, so this takes 320 again.
    if (const Fare *f = lowestWhere([floor](qint64 p) { return p >= floor; }))
        return *f;
    return prices.first();
}

QString FareConflict::describe(const QList<Fare> &prices)
{
    QStringList parts;
    for (const Fare &f : prices) {
        // parts is empty for the first price only, so the file is named once.
        parts << QStringLiteral("%1 (fare %2, %3line %4)")
                     .arg(QString::number(f.price), QString::fromUtf8(f.fareId),
                          parts.isEmpty() ? QStringLiteral("fare_rules.txt ") : QString(), QString::number(f.line));
    }
    return parts.join(QStringLiteral(", "));
}
