/*
 * Reads card prices and the rules between areas, then prices a ride from them. read() takes four
 * files in an order that matters: the media give the card ids, those pick the products, and the
 * priced products pick the leg rules worth keeping. A step that meets a fault returns false with
 * m_problem set, and the tables are then emptied together, so that fare() never works on part of
 * them. A file the feed lacks is no fault.
 */
#include "gtfs/GtfsIcFares.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsTable.h"

namespace {

const QString MediaFile = QStringLiteral("fare_media.txt");
const QString ProductsFile = QStringLiteral("fare_products.txt");
const QString StopAreasFile = QStringLiteral("stop_areas.txt");
const QString LegRulesFile = QStringLiteral("fare_leg_rules.txt");
constexpr int PhysicalTransitCard = 2; // fare_media_type

// "210" or "210.00" yen; none for anything else.
std::optional<qint64> wholeYen(const QByteArray &text)
{
    bool ok = false;
    const double amount = text.toDouble(&ok);
    // The bounds come before the cast because a double outside the range of qint64 has no defined
    // conversion. "210.00" gives 210, while "210.50" differs from its cast, 210, and is refused.
    if (!ok || amount < 0 || amount > 1e12 || amount != qint64(amount))
        return std::nullopt;
    return qint64(amount);
}

} // namespace

// A file that cannot be opened or read to its end is the problem() told.
bool GtfsIcFares::opened(GtfsTable &table, const QStringList &required)
{
    if (table.open(required))
        return true;
    m_problem = table.error();
    return false;
}

bool GtfsIcFares::readToTheEnd(const GtfsTable &table)
{
    // The loops over next() stop at a fault as they do at the end of the file, so the error text
    // has to tell the two apart.
    m_problem = table.error();
    return m_problem.isEmpty();
}

void GtfsIcFares::read(const GtfsFeed &feed)
{
    QList<QByteArray> cards;
    // Without a card the later files are not opened, so a fault in them is not reported either.
    const bool read = readMedia(feed, cards) && (cards.isEmpty() || (readProducts(feed, cards) &&
                                                                      readStopAreas(feed) && readLegRules(feed)));
    // Half-filled tables could price a ride by the wrong rule, so all three go; m_problem stays to
    // say why.
    if (!read) {
        m_icAmount.clear();
        m_rules.clear();
        m_areasOfStop.clear();
    }
}

bool GtfsIcFares::readMedia(const GtfsFeed &feed, QList<QByteArray> &cards)
{
    if (!feed.has(MediaFile))
        return true;
    GtfsTable table(MediaFile, feed.source(MediaFile));
    if (!opened(table, {QStringLiteral("fare_media_id"), QStringLiteral("fare_media_type")}))
        return false;
    const int id = table.column(QStringLiteral("fare_media_id"));
    const int type = table.column(QStringLiteral("fare_media_type"));
    // A type that is not a number becomes 0 in toInt() and so is not taken for a card.
    while (table.next())
        if (table.field(type).trimmed().toInt() == PhysicalTransitCard)
            cards << table.field(id);
    return readToTheEnd(table);
}

bool GtfsIcFares::readProducts(const GtfsFeed &feed, const QList<QByteArray> &cards)
{
    if (!feed.has(ProductsFile))
        return true;
    GtfsTable table(ProductsFile, feed.source(ProductsFile));
    if (!opened(table, {QStringLiteral("fare_product_id"), QStringLiteral("amount"), QStringLiteral("currency")}))
        return false;
    const int id = table.column(QStringLiteral("fare_product_id"));
    const int media = table.column(QStringLiteral("fare_media_id"));
    const int amount = table.column(QStringLiteral("amount"));
    const int currency = table.column(QStringLiteral("currency"));
    while (table.next()) {
        // Rows of other media are passed over before their price is looked at, so a cash price in
        // another currency is no fault.
        if (!cards.contains(table.field(media)))
            continue;
        const std::optional<qint64> yen = wholeYen(table.field(amount));
        // One card price that cannot be used ends the whole read, rather than leaving rides that
        // quietly lack a fare.
        if (table.field(currency).toUpper() != "JPY" || !yen) {
            m_problem = table.where() + QStringLiteral(": the IC fare %1 is not a whole amount of yen (%2 %3)")
                                            .arg(table.text(id), table.text(amount), table.text(currency));
            return false;
        }
        // A product priced for several cards keeps the amount of its last row.
        m_icAmount.insert(table.field(id), *yen);
    }
    return readToTheEnd(table);
}

bool GtfsIcFares::readStopAreas(const GtfsFeed &feed)
{
    if (!feed.has(StopAreasFile))
        return true;
    GtfsTable table(StopAreasFile, feed.source(StopAreasFile));
    if (!opened(table, {QStringLiteral("area_id"), QStringLiteral("stop_id")}))
        return false;
    const int area = table.column(QStringLiteral("area_id"));
    const int stop = table.column(QStringLiteral("stop_id"));
    // A stop may lie in several areas, so its rows add up instead of replacing each other.
    while (table.next())
        m_areasOfStop[table.field(stop)] << table.field(area);
    return readToTheEnd(table);
}

bool GtfsIcFares::readLegRules(const GtfsFeed &feed)
{
    if (!feed.has(LegRulesFile))
        return true;
    GtfsTable table(LegRulesFile, feed.source(LegRulesFile));
    if (!opened(table, {QStringLiteral("fare_product_id")}))
        return false;
    const int product = table.column(QStringLiteral("fare_product_id"));
    const int from = table.column(QStringLiteral("from_area_id"));
    const int to = table.column(QStringLiteral("to_area_id"));
    const int priority = table.column(QStringLiteral("rule_priority"));
    const int network = table.column(QStringLiteral("network_id"));
    const int fromTime = table.column(QStringLiteral("from_timeframe_group_id"));
    const int toTime = table.column(QStringLiteral("to_timeframe_group_id"));
    while (table.next()) {
        // Rules of products without a card price are dropped uncounted, so m_skippedRules tells
        // only of rules that would have had one.
        if (!m_icAmount.contains(table.field(product)))
            continue;
        // A ride on the board has no network or time of its own to match.
        if (!table.field(network).isEmpty() || !table.field(fromTime).isEmpty() || !table.field(toTime).isEmpty()) {
            ++m_skippedRules;
            continue;
        }
        // A priority left blank counts as 0, since toInt() gives 0 for empty text.
        m_rules << Rule{table.field(from), table.field(to), table.field(product), table.field(priority).trimmed().toInt()};
    }
    return readToTheEnd(table);
}

QList<QByteArray> GtfsIcFares::areasOf(const QList<QByteArray> &stops) const
{
    QList<QByteArray> areas;
    // A stop in no area adds nothing, and a ride from it can then match only rules whose from side
    // is empty; the same holds for the other end.
    for (const QByteArray &stop : stops)
        areas << m_areasOfStop.value(stop);
    return areas;
}

std::optional<qint64> GtfsIcFares::fare(const QList<QByteArray> &fromStops, const QList<QByteArray> &toStops) const
{
    const QList<QByteArray> from = areasOf(fromStops), to = areasOf(toStops);
    // An empty area in a rule matches every stop.
    const auto matches = [](const QByteArray &area, const QList<QByteArray> &areas) {
        return area.isEmpty() || areas.contains(area);
    };
    const Rule *best = nullptr;
    // Only a strictly higher priority replaces the best so far: of rules with 0, 5 and 5, the
    // second stays.
    for (const Rule &rule : m_rules)
        if (matches(rule.from, from) && matches(rule.to, to) && (!best || rule.priority > best->priority))
            best = &rule;
    if (!best)
        return std::nullopt;
    // The product is sure to have an amount, as readLegRules() keeps no rule without one. An
    // amount of 0 is a fare of nothing, unlike the nullopt above.
    return m_icAmount.value(best->product);
}
