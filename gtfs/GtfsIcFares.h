#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class GtfsFeed;
class GtfsTable;

// The IC card fares of a feed that describes them in GTFS Fares v2: a fare
// medium of type 2 (a physical transit card, 交通系IC) in fare_media.txt, the
// fare products priced for it in fare_products.txt, and the leg rules of
// fare_leg_rules.txt from one area (areas.txt, stop_areas.txt) to another.
// A feed without them has none; a fault in them leaves the feed without IC
// fares and says why, since they are never needed for the fare file itself.
class GtfsIcFares
{
public:
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    // Reads the files the feed has; `problem()` says why none are kept.
    void read(const GtfsFeed &feed);

    bool isEmpty() const { return m_icAmount.isEmpty() || m_rules.isEmpty(); }
    QString problem() const { return m_problem; }
    // Rules that name a network or a time frame, which one leg cannot tell.
    int skippedRules() const { return m_skippedRules; }

    // The IC fare of a ride from a stop to another, by their areas (a stop's
    // own, then its station's, given in `fromAreas` and `toAreas` of each);
    // the rule of the highest priority wins, the first of the file among
    // equals; none when no rule with an IC price applies.
    std::optional<qint64> fare(const QList<QByteArray> &fromStops, const QList<QByteArray> &toStops) const;

private:
    struct Rule
    {
        QByteArray from, to, product;
        int priority = 0;
    };
    bool opened(GtfsTable &table, const QStringList &required);
    bool readToTheEnd(const GtfsTable &table);
    bool readMedia(const GtfsFeed &feed, QList<QByteArray> &cards);
    bool readProducts(const GtfsFeed &feed, const QList<QByteArray> &cards);
    bool readStopAreas(const GtfsFeed &feed);
    bool readLegRules(const GtfsFeed &feed);
    QList<QByteArray> areasOf(const QList<QByteArray> &stops) const;

    QHash<QByteArray, qint64> m_icAmount;              // product → yen on an IC card
    QHash<QByteArray, QList<QByteArray>> m_areasOfStop;
    QList<Rule> m_rules;
    int m_skippedRules = 0;
    QString m_problem;
};
