/*
 * Counts the distinct prices of each fare rule key without keeping the ids. add() collects pairs
 * of hash and price number unsorted, finish() sorts them and drops repeats, and after that the
 * entries of one key lie side by side, so a count is the length of a run. prices() and
 * conflictingKeys() rely on that order, so finish() has to run after the last add() and before
 * either of them.
 */
#include "gtfs/FareRuleHashes.h"

#include "gtfs/IdHash.h"

#include <algorithm>

quint64 FareRuleHashes::key(int route, quint64 origin, quint64 destination)
{
    // A plain XOR of the three would give A to B and B to A the same key; mixing between the steps
    // makes the order count. Adding 1 turns the -1 of any route into 0.
    return IdHash::mixed(IdHash::mixed(IdHash::mixed(quint64(route + 1)) ^ origin) ^ destination);
}

void FareRuleHashes::add(int route, quint64 origin, quint64 destination, qint64 price)
{
    auto known = m_priceIndex.constFind(price);
    if (known == m_priceIndex.constEnd()) {
        known = m_priceIndex.insert(price, static_cast<qint32>(m_prices.size()));
        m_prices << price;
    }
    const quint64 k = key(route, origin, destination);
    m_rules.append(Rule::of(k, *known));
}

void FareRuleHashes::finish()
{
    const auto byKeyAndPrice = [](const Rule &a, const Rule &b) {
        return a.hash() != b.hash() ? a.hash() < b.hash() : a.index < b.index;
    };
    // If 210, 320 and 210 are the first prices added, all for one key, they are numbered 0, 1, 0;
    // sorted they stand as 0, 0, 1, and dropping the repeat leaves two.
    std::sort(m_rules.begin(), m_rules.end(), byKeyAndPrice);
    // The same price again (cash and card fares, a rule repeated) is no conflict.
    const auto samePrice = [](const Rule &a, const Rule &b) { return a.hash() == b.hash() && a.index == b.index; };
    m_rules.erase(std::unique(m_rules.begin(), m_rules.end(), samePrice), m_rules.end());
}

int FareRuleHashes::pricesOfKey(quint64 key) const
{
    const auto below = [](const Rule &rule, quint64 k) { return rule.hash() < k; };
    const auto above = [](quint64 k, const Rule &rule) { return k < rule.hash(); };
    const auto from = std::lower_bound(m_rules.cbegin(), m_rules.cend(), key, below);
    return static_cast<int>(std::upper_bound(from, m_rules.cend(), key, above) - from);
}

int FareRuleHashes::prices(int route, quint64 origin, quint64 destination) const
{
    // The levels of FareRuleIndex::mostSpecific, in its order: zones with
    // route, zones alone, one zone with route, one zone alone, the route's
    // flat fare, a feed-wide fare. A ride without a zone skips the levels
    // that name one.
    const int any = -1;
    const struct
    {
        bool anyRoute, byOrigin, byDestination;
    } levels[] = {
        {false, true, true}, {true, true, true},  {false, true, false}, {false, false, true},
        {true, true, false}, {true, false, true}, {false, false, false}, {true, false, false},
    };
    for (const auto &level : levels) {
        if ((level.byOrigin && origin == 0) || (level.byDestination && destination == 0))
            continue;
        const quint64 k = key(level.anyRoute ? any : route, level.byOrigin ? origin : 0, level.byDestination ? destination : 0);
        // The first level with a match decides, even when a later one has more prices.
        if (const int found = pricesOfKey(k))
            return found;
    }
    return 0;
}

std::vector<quint64> FareRuleHashes::conflictingKeys() const
{
    std::vector<quint64> keys;
    for (qsizetype k = 1; k < m_rules.size(); ++k) {
        const quint64 key = m_rules[k].hash();
        // Three prices for one key make two equal neighbours; the check of keys.back() lists the
        // key once.
        if (key == m_rules[k - 1].hash() && (keys.empty() || keys.back() != key))
            keys.push_back(key);
    }
    return keys;
}
