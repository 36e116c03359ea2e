#pragma once

#include "gtfs/IdHash.h"

#include <QHash>
#include <QList>

#include <cstdint>
#include <vector>

// The fare rules of a feed as a list needs them: how many prices the most
// specific rules give each ride, and which keys have more than one. Each rule
// is 12 bytes, a hash of its (route, origin zone, destination zone) and its
// price by number, where FareRuleIndex holds its ids as text; which rule gave
// a price is read again from the file for the few keys that conflict.
class FareRuleHashes
{
public:
    // route: the route's index, -1 for any; zones by IdHash::of, 0 for any.
    static quint64 key(int route, quint64 origin, quint64 destination);

    void add(int route, quint64 origin, quint64 destination, qint64 price);
    // Once every rule is added: a price given twice for one key counts once.
    void finish();

    // How many prices the most specific rules for the ride give, chosen as
    // FareRuleIndex::find chooses them; more than one is a conflict.
    int prices(int route, quint64 origin, quint64 destination) const;
    // The keys that have more than one price, in order.
    std::vector<quint64> conflictingKeys() const;

private:
    using Rule = IdHash::Entry; // a hash of the rule's key, and its price's index into m_prices
    int pricesOfKey(quint64 key) const;

    // a QList grows in place (realloc), where a vector would hold the old
    // and the new array at once while it copies
    QList<Rule> m_rules;
    QHash<qint64, qint32> m_priceIndex;
    QList<qint64> m_prices;
};
