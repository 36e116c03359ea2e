/*
 * Stores fare prices in a hash keyed by route, origin and destination packed into 64 bits, with
 * zone ids replaced by small numbers. addRule() numbers the zones and appends prices; find() and
 * prices() share mostSpecific(), which tries keys from the most to the least specific and stops at
 * the first one present. conflicts() unpacks the keys to name each route and zone pair. Rules have
 * to be added in file order, since the order of each list stands for it.
 */
#include "gtfs/FareRuleIndex.h"

#include <algorithm>

namespace {

constexpr int FieldBits = 21;
// Three fields of 21 bits take 63 of the 64 bits. Route + 1 and the zone numbers have to stay at
// or below 2097151 to come back whole from a key.
constexpr quint64 FieldMask = (quint64(1) << FieldBits) - 1;

} // namespace

// Route 0, origin 1 and destination 2 give (1 << 42) | (1 << 21) | 2.
quint64 FareRuleIndex::key(int route, int origin, int destination)
{
    // The route is stored one up so that "any route" is 0, like an empty zone.
    return ((quint64(route + 1) & FieldMask) << (2 * FieldBits)) | ((quint64(origin) & FieldMask) << FieldBits)
           | (quint64(destination) & FieldMask);
}

int FareRuleIndex::zone(const QByteArray &id) const
{
    return id.isEmpty() ? 0 : m_zones.value(id, 0);
}

void FareRuleIndex::addRule(int rule, int route, const QByteArray &origin, const QByteArray &destination,
                            const QByteArray &fareId, qint64 price, int line)
{
    int zones[2] = {0, 0};
    const QByteArray *ids[2] = {&origin, &destination};
    for (int k = 0; k < 2; ++k) {
        if (ids[k]->isEmpty())
            continue;
        auto it = m_zones.find(*ids[k]);
        if (it == m_zones.end()) {
            // Numbers start at 1 because 0 stands for an empty zone, so the id of number n sits at
            // m_zoneIds[n - 1].
            it = m_zones.insert(*ids[k], static_cast<int>(m_zones.size()) + 1);
            m_zoneIds << *ids[k];
        }
        zones[k] = it.value();
    }
    QList<Fare> &fares = m_rules[key(route, zones[0], zones[1])];
    // The same price again (cash and card fares, a rule repeated) is no conflict.
    const bool known = std::any_of(fares.cbegin(), fares.cend(), [price](const Fare &f) { return f.price == price; });
    // A repeated price keeps the fare id and line of the rule that gave it first.
    if (!known)
        fares << Fare{price, rule, fareId, line};
}

// The pointer leads into m_rules and holds only until the next addRule(), which may rehash the
// table.
const QList<FareRuleIndex::Fare> *FareRuleIndex::mostSpecific(int route, const QByteArray &origin,
                                                              const QByteArray &destination) const
{
    const int o = zone(origin);
    const int d = zone(destination);
    const int any = -1;
    const quint64 order[] = {
        key(route, o, d), key(any, o, d), key(route, o, 0), key(route, 0, d),
        key(any, o, 0),   key(any, 0, d), key(route, 0, 0), key(any, 0, 0),
    };
    const bool needs[][2] = {{true, true}, {true, true}, {true, false}, {false, true},
                             {true, false}, {false, true}, {false, false}, {false, false}};
    for (int k = 0; k < 8; ++k) {
        // a zone the feed's rules never name cannot match a rule that names one
        if ((needs[k][0] && o == 0) || (needs[k][1] && d == 0))
            continue;
        const auto it = m_rules.constFind(order[k]);
        if (it != m_rules.constEnd())
            return &*it;
    }
    return nullptr;
}

QList<FareRuleIndex::Fare> FareRuleIndex::prices(int route, const QByteArray &origin, const QByteArray &destination) const
{
    const QList<Fare> *fares = mostSpecific(route, origin, destination);
    return fares ? *fares : QList<Fare>();
}

FareRuleIndex::Fare FareRuleIndex::find(int route, const QByteArray &origin, const QByteArray &destination) const
{
    const QList<Fare> *fares = mostSpecific(route, origin, destination);
    if (!fares)
        return {};
    // A stored list has at least one fare, because addRule() appends to a new list, so there is an
    // element to dereference.
    return *std::min_element(fares->cbegin(), fares->cend(), [](const Fare &a, const Fare &b) { return a.price < b.price; });
}

QList<FareRuleIndex::Conflict> FareRuleIndex::conflicts() const
{
    QList<Conflict> found;
    for (auto it = m_rules.cbegin(); it != m_rules.cend(); ++it) {
        if (it->size() < 2)
            continue;
        const quint64 k = it.key();
        const int origin = static_cast<int>((k >> FieldBits) & FieldMask);
        const int destination = static_cast<int>(k & FieldMask);
        // Undoes the route + 1 of key(), so 0 becomes -1 again for any route.
        const int route = static_cast<int>((k >> (2 * FieldBits)) & FieldMask) - 1;
        found << Conflict{route, origin ? m_zoneIds[origin - 1] : QByteArray(),
                          destination ? m_zoneIds[destination - 1] : QByteArray(), *it};
    }
    // in the order of the file, by each conflict's first rule
    std::sort(found.begin(), found.end(),
              [](const Conflict &a, const Conflict &b) { return a.prices.first().rule < b.prices.first().rule; });
    return found;
}
