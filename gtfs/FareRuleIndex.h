#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

// The fares of a feed by (route, origin zone, destination zone), hashed so that
// a lookup costs the same for ten rules or a hundred thousand.
class FareRuleIndex
{
public:
    struct Fare
    {
        qint64 price = 0;   // yen
        int rule = -1;      // the fare_rules.txt row (0-based) that gave it; -1: no rule
        QByteArray fareId;
        int line = 0;       // its line in fare_rules.txt; 0: none
    };

    // route: the route's index; a rule's empty field matches any value and is
    // given as -1 (route) or an empty zone.
    void addRule(int rule, int route, const QByteArray &origin, const QByteArray &destination,
                 const QByteArray &fareId, qint64 price, int line = 0);

    // The most specific rule that applies: zones with route, zones alone, one
    // zone with route, one zone alone, the route's flat fare, a feed-wide fare.
    // Among rules that are equally specific the lowest price wins, which is the
    // one a passenger would be charged.
    Fare find(int route, const QByteArray &origin, const QByteArray &destination) const;

    // Every price that the most specific rules give, each by the first rule
    // that gives it, in the order of the file. More than one is a conflict:
    // feeds whose trips pass a stop twice price one zone pair per visit.
    QList<Fare> prices(int route, const QByteArray &origin, const QByteArray &destination) const;

    // The conflicts: equally specific rules of one route and zone pair with
    // different prices.
    struct Conflict
    {
        int route = -1; // -1: rules for any route
        QByteArray origin, destination;
        QList<Fare> prices;
    };
    QList<Conflict> conflicts() const;

    int size() const { return static_cast<int>(m_rules.size()); }

private:
    static quint64 key(int route, int origin, int destination);
    int zone(const QByteArray &id) const; // 0 for empty or unknown
    const QList<Fare> *mostSpecific(int route, const QByteArray &origin, const QByteArray &destination) const;

    QHash<QByteArray, int> m_zones; // zone id -> 1...
    QList<QByteArray> m_zoneIds;    // 1... -> zone id, at index - 1
    QHash<quint64, QList<Fare>> m_rules; // distinct prices, in file order
};
