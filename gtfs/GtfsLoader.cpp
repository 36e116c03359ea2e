/*
 * Reads a feed's tables into a GtfsIndex, folding trips of one route that pass the same stops into
 * one pattern. load tries a reading narrowed to the asked route and falls back to the whole feed;
 * list keeps hashes in place of most texts and falls back the same way. readAll sets the order of
 * the tables, because trips look up routes, stop times look up trips, stops and frequencies, and
 * fare rules look up routes and prices. A reader that fails leaves its message in m_error and
 * returns false, which ends the chain. The members fill up as the tables are read, so a second
 * reading takes a new loader.
 */
#include "gtfs/GtfsLoader.h"

#include "gtfs/GtfsTable.h"
#include "gtfs/IdHash.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// "H:MM:SS" with any number of hours: a trip after midnight keeps counting
// from its service day (25:10:00). Empty gives -1.
std::optional<int> parseTime(const QByteArray &text)
{
    // -1 means no time and nullopt means a text that is no time, and callers treat the two
    // differently: readStopTime accepts a stop without a time, while readFrequencies refuses a row
    // without one.
    if (text.isEmpty())
        return -1;
    const qsizetype first = text.indexOf(':');
    // The first colon may follow one to three digits, and the length is then fixed. For 25:10:00
    // it stands at 2, the size is 8 and the second colon is at 5. A text without a colon gives -1
    // and fails the first test, and the size is tested before text[first + 3] is read.
    if (first < 1 || first > 3 || text.size() != first + 6 || text[first + 3] != ':')
        return std::nullopt;
    int values[3] = {0, 0, 0};
    // The three numbers are cut out by position: for 25:10:00 the ranges are 0 to 2, 3 to 5 and 6
    // to 8, giving 25, 10 and 0, so the result is 25 * 3600 + 10 * 60 = 90600.
    const qsizetype starts[3] = {0, first + 1, first + 4};
    const qsizetype ends[3] = {first, first + 3, first + 6};
    for (int k = 0; k < 3; ++k) {
        for (qsizetype i = starts[k]; i < ends[k]; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            values[k] = values[k] * 10 + (c - '0');
        }
    }
    // Hours have no such limit, since they count on past midnight. With three digits at most the
    // largest result is 999:59:59, or 3599999, well inside an int.
    if (values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

// Reads a whole number of 0 or more; an empty text fails as a bad one does. It serves
// stop_sequence, where 0 is a fair value, and headway_secs, where readFrequencies has to turn 0
// away itself.
std::optional<int> parseSequence(const QByteArray &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// Yen, whole; "220.00" is allowed since feeds write prices in the currency's
// decimal form.
std::optional<qint64> parsePrice(const QByteArray &text)
{
    QByteArray whole = text;
    const qsizetype dot = text.indexOf('.');
    if (dot >= 0) {
        const QByteArray fraction = text.mid(dot + 1);
        // After the point there must be at least one digit, and nothing but zeros: 220.00 passes,
        // while 220.50 and "220." are refused rather than rounded.
        if (fraction.isEmpty() || fraction.count('0') != fraction.size())
            return std::nullopt;
        whole = text.left(dot);
    }
    // A price such as .00 leaves nothing before the point and is refused. Fifteen digits always
    // fit a qint64, so the conversion at the end cannot overflow; a sign is refused by the digit
    // test.
    if (whole.isEmpty() || whole.size() > 15)
        return std::nullopt;
    for (const char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return whole.toLongLong();
}

// Language tags do not depend on letter case: ja-Hrkt, ja-HrKt, JA-HRKT.
bool isReading(const QByteArray &languageTag)
{
    return languageTag.compare("ja-Hrkt", Qt::CaseInsensitive) == 0;
}

// The name a translation's language fills in names.csv, none for the
// languages the board does not show. Tags compared without case: EN, zh-hant.
QString *otherNameOf(StopTranslations::Names &names, const QByteArray &languageTag)
{
    const QByteArray tag = languageTag.toLower();
    // Matches the language alone or with a subtag after a hyphen: en and en-us are English, eng is
    // not. The tag is in lower case by now, so the names given here must be too.
    const auto is = [&tag](const char *language) {
        return tag == language || tag.startsWith(QByteArray(language) + '-');
    };
    if (is("en"))
        return &names.english;
    // Has to come before the test for zh, which would also match zh-hant and zh-tw and put
    // traditional names among the simplified ones.
    if (tag == "zh-hant" || tag.startsWith("zh-hant-") || tag == "zh-tw" || tag == "zh-hk" || tag == "zh-mo")
        return &names.traditionalChinese;
    if (is("zh"))
        return &names.simplifiedChinese;
    if (is("ko"))
        return &names.korean;
    return nullptr;
}

// Two trips share a pattern exactly when this key is equal: the same route and the same stops in
// the same order. Each number takes the same count of bytes, so no separator is needed and stops
// 1, 23 cannot be mistaken for 12, 3. The bytes are in the machine's own order, which is enough
// for a lookup in memory.
QByteArray patternKey(int route, const std::vector<int> &stops)
{
    QByteArray key;
    key.reserve(static_cast<qsizetype>(4 * (stops.size() + 1)));
    key.append(reinterpret_cast<const char *>(&route), sizeof route);
    for (const int s : stops)
        key.append(reinterpret_cast<const char *>(&s), sizeof s);
    return key;
}

const QString AgencyFile = QStringLiteral("agency.txt");
const QString StopsFile = QStringLiteral("stops.txt");
const QString RoutesFile = QStringLiteral("routes.txt");
const QString TripsFile = QStringLiteral("trips.txt");
// readStopTimes also knows the faults of its own earlier pass by a reason that starts with this
// name, so a reason given there or in finishTrip has to begin with it.
const QString StopTimesFile = QStringLiteral("stop_times.txt");
const QString FareAttributesFile = QStringLiteral("fare_attributes.txt");
const QString FareRulesFile = QStringLiteral("fare_rules.txt");
const QString TranslationsFile = QStringLiteral("translations.txt");
const QString FrequenciesFile = QStringLiteral("frequencies.txt");

// More would be a departure every minute of two whole days: no bus runs so.
constexpr int MaxDeparturesOfATrip = 2880;

// Hours are not wrapped at 24, so a time after midnight reads as the feed writes it: 90600 gives
// 25:10:00.
QString clock(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Whole minutes are told as minutes and anything else in seconds, so nothing is rounded: 600 gives
// 10 min, 90 gives 90 s.
QString headwayText(int seconds, bool japanese)
{
    if (japanese)
        return seconds % 60 == 0 ? QStringLiteral("%1 分").arg(seconds / 60) : QStringLiteral("%1 秒").arg(seconds);
    return seconds % 60 == 0 ? QStringLiteral("%1 min").arg(seconds / 60) : QStringLiteral("%1 s").arg(seconds);
}

} // namespace

// Gives the index of one route where a route or trip is asked for and the narrowed reading
// succeeds, else that of the whole feed. The index is the caller's, and it may hold half a reading
// when the outcome is not Loaded.
GtfsLoader::Result GtfsLoader::load(const GtfsFeed &feed, const Options &options, GtfsIndex &index)
{
    if (!options.route.isEmpty() || !options.trip.isEmpty()) {
        GtfsLoader loader(feed, options, index);
        // chooseKept settles which trips and stops belong to the route before readAll starts,
        // because readAll reads stops.txt first and must know by then which stops to keep. If it
        // returns false, nothing has been decided about the feed and the whole of it is read.
        if (loader.chooseKept()) {
            const Result kept = loader.readAll();
            if (kept.outcome == Outcome::Loaded)
                return kept;
        }
        // a feed refused is refused for what the whole of it shows, in the
        // same words, whichever fault a reading of one route met first
        index = GtfsIndex();
    }
    // With route and trip cleared nothing is filtered. The loader is a new one, so the trips,
    // hashes and error of the narrowed attempt do not reach this reading.
    Options whole = options;
    whole.route.clear();
    whole.trip.clear();
    GtfsLoader loader(feed, whole, index);
    return loader.readAll();
}

// Lists a feed's routes by way of the compact reading and, where that will not do, by reading the
// whole feed. The options for a route, a trip and readings are dropped first, since a list covers
// the whole feed and speaks no names.
GtfsLoader::Result GtfsLoader::list(const GtfsFeed &feed, const Options &options, GtfsFeedList &list)
{
    Options listing = options;
    listing.readings = false;
    listing.route.clear();
    listing.trip.clear();
    {
        // This index lives only inside the block, so it is released before the whole reading below
        // builds another; the two are not held in memory together.
        GtfsIndex index;
        GtfsLoader loader(feed, listing, index);
        loader.m_listing = true;
        const Result listed = loader.readAll();
        if (listed.outcome == Outcome::Loaded && loader.readListed(list))
            return {};
        // A file that cannot be read to its end is told as the whole
        // reading tells it, every file before it having been read alike:
        // reading them again would only meet it again, and a stop asked
        // from the dialog must end the reading at once.
        if (listed.outcome == Outcome::Unreadable) {
            list = GtfsFeedList();
            return listed;
        }
    }
    // Refused, or two ids of one hash, or a list's own pass cut off: the
    // whole feed's reading words the refusal, or lists the feed all the same.
    GtfsIndex index;
    // listing names no route or trip, so load goes straight to the whole feed. Here m_listing is
    // not set, and stops and fares are kept with their ids, names and zones instead of hashes.
    Result whole = load(feed, listing, index);
    list = whole.outcome == Outcome::Loaded ? GtfsFeedList::of(index, options.encoding, options.stopsOfRoute) : GtfsFeedList();
    whole.readWhole = true;
    return whole;
}

bool GtfsLoader::readListed(GtfsFeedList &list)
{
    // The steps here depend on their order: the fare hashes are finished before conflicts and
    // prices are asked of them, stops are marked with want before readWanted collects them, and
    // listed and zone give answers only after that.
    m_listFares.finish();
    QList<FareRuleIndex::Conflict> conflicts;
    if (!readListedConflicts(conflicts))
        return false;
    // every stop's zone for the fare cells; names for the ends, and for
    // every stop of the route asked
    for (const GtfsPattern &pattern : std::as_const(m_index.patterns)) {
        const QByteArray &route = m_index.routes[pattern.route].id;
        const bool everyStop = !m_options.stopsOfRoute.isEmpty() && route == m_options.stopsOfRoute;
        for (qsizetype k = 0; k < pattern.stops.size(); ++k) {
            m_listStops.want(pattern.stops[k], GtfsListStops::Want::Zone);
            // For a pattern of five stops on a route not asked for, the names wanted are those of
            // stops 0 and 4. A pattern of a single stop is both ends at once and is marked once.
            if (everyStop || k == 0 || k + 1 == pattern.stops.size())
                m_listStops.want(pattern.stops[k], GtfsListStops::Want::Name);
        }
    }
    if (!m_listStops.readWanted(m_feed, m_options.encoding))
        return false;
    // Both functions read through this loader, whose stops and fare hashes last only as long as
    // the block in list. The conflicts are put in afterwards because the assignment replaces the
    // whole list.
    list = GtfsFeedList::of(
        m_index, m_options.encoding, m_options.stopsOfRoute, [this](int stop) { return m_listStops.listed(stop); },
        [this](int pattern) { return listedConflictingCells(pattern); });
    list.conflicts = conflicts;
    return true;
}

// As GtfsRouteImport::conflictingCells counts them of the whole feed.
int GtfsLoader::listedConflictingCells(int p) const
{
    const GtfsPattern &pattern = m_index.patterns[p];
    // The zone hashes are looked up once for each stop, ahead of the double loop below, which
    // would otherwise ask for the same ones again and again.
    std::vector<quint64> zones;
    zones.reserve(static_cast<size_t>(pattern.stops.size()));
    for (const int stop : pattern.stops)
        zones.push_back(m_listStops.zone(stop));
    int cells = 0;
    // Walks the fare triangle, from boarding stop i to alighting stop j, with i equal to j
    // included: four stops make ten cells. A cell counts where the rules for the route and its two
    // zones give more than one price.
    for (size_t j = 0; j < zones.size(); ++j) {
        for (size_t i = 0; i <= j; ++i) {
            if (m_listFares.prices(pattern.route, zones[i], zones[j]) > 1)
                ++cells;
        }
    }
    return cells;
}

// The rules behind the conflicts, read again from fare_rules.txt for the
// conflicting keys alone: of each price the first rule that gives it, with
// its fare, line and zones, as FareRuleIndex keeps them. A key whose rules
// name different routes or zones is two keys of one hash, which could show
// a conflict that is none: the list is then read whole.
bool GtfsLoader::readListedConflicts(QList<FareRuleIndex::Conflict> &conflicts)
{
    // The keys must be in ascending order, since each row is looked up among them by binary
    // search. With no conflict the file is not read a second time.
    const std::vector<quint64> keys = m_listFares.conflictingKeys();
    if (keys.empty())
        return true;
    GtfsTable table(FareRulesFile, m_feed.source(FareRulesFile));
    FareRuleColumns columns{};
    if (!openFareRules(table, columns))
        return false;
    QHash<quint64, FareRuleIndex::Conflict> found;
    // The row number goes up for skipped rows too, as it does in readFareRules, so a rule has the
    // same number in both. If row 0 is a contains_id rule and row 1 a usable one, the latter is
    // rule 1.
    for (int rule = 0; table.next(); ++rule) {
        FareRule row;
        if (readFareRule(table, columns, row) != FareRuleKind::Rule)
            continue;
        // The key must be built from the same three values as in addFareRule, the route and the
        // two zone hashes; otherwise no row would match a conflicting key.
        const quint64 key = FareRuleHashes::key(row.route, IdHash::of(row.origin), IdHash::of(row.destination));
        if (!std::binary_search(keys.cbegin(), keys.cend(), key))
            continue;
        auto conflict = found.find(key);
        if (conflict == found.end())
            conflict = found.insert(key, {row.route, row.origin, row.destination, {}});
        else if (conflict->route != row.route || conflict->origin != row.origin || conflict->destination != row.destination)
            return false;
        QList<FareRuleIndex::Fare> &prices = conflict->prices;
        // One fare is kept for a price, the first in the file: if rules 4, 7 and 9 give 200, 230
        // and 200 yen, the conflict holds rule 4 and rule 7. The row that creates a conflict also
        // adds its price here, so the list of prices is not empty afterwards.
        if (std::none_of(prices.cbegin(), prices.cend(), [&row](const FareRuleIndex::Fare &f) { return f.price == row.price; }))
            prices << FareRuleIndex::Fare{row.price, rule, row.fareId, table.line()};
    }
    // Each conflicting key must have turned up again. Fewer would mean that the file no longer
    // reads as it did in the first pass, and the list is then made from the whole feed.
    if (!table.error().isEmpty() || found.size() != static_cast<qsizetype>(keys.size()))
        return false;
    // A hash gives its values in no set order, so without the sort the same feed could list its
    // conflicts differently from one run to the next.
    conflicts = found.values();
    // in the order of the file, by each conflict's first rule
    std::sort(conflicts.begin(), conflicts.end(), [](const FareRuleIndex::Conflict &a, const FareRuleIndex::Conflict &b) {
        return a.prices.first().rule < b.prices.first().rule;
    });
    return true;
}

GtfsLoader::Result GtfsLoader::readAll()
{
    // The chain stops at the first reader that fails, and its message stays in m_error. Stop times
    // come last because finishTrip needs the trip's route, its order and its departures by
    // frequencies.txt.
    bool ok = readStops() && readAgencies() && readRoutes() && readTrips() && readFrequencies() &&
              readStopTimes(true);
    // The first pass may have made patterns from some trips before it met a trip whose rows are
    // scattered. Those are dropped, together with the keys that point at them, or the second pass
    // would count the same trips twice.
    if (ok && m_unsorted) {
        // A trip's rows were not together: read again, grouping every trip.
        m_index.patterns.clear();
        m_index.patternOfTrip.clear();
        m_patternByKey.clear();
        ok = readStopTimes(false);
    }
    if (ok && m_options.fares)
        ok = readFares();
    if (ok && m_options.readings)
        ok = readTranslations();
    // Unreadable is kept apart from Refused because list acts on it: a file that cannot be read to
    // its end returns at once, while a refusal leads to a second reading.
    if (!ok)
        return {m_unreadable ? Outcome::Unreadable : Outcome::Refused, m_error, m_notUtf8};
    orderPatterns();
    return {};
}

// The trips of the route asked for, by its id or by one of its trips (then
// routeId is set to the route's). Empty when trips.txt does not name it.
QSet<QByteArray> GtfsLoader::keptRouteTrips(QByteArray &routeId) const
{
    // With routeId given, the trips of that route are gathered straight away. With a trip alone,
    // rows are held back until the trip appears: for rows R1 T1, R2 T2, R1 T3 and trip T3, routeId
    // becomes R1, T1 is taken from the rows held back, T3 is added, and later rows go by the
    // route.
    QSet<QByteArray> trips;
    if (!m_feed.has(TripsFile))
        return trips;
    GtfsTable table(TripsFile, m_feed.source(TripsFile), m_options.encoding);
    if (!table.open({QStringLiteral("route_id"), QStringLiteral("trip_id")}))
        return trips;
    const int route = table.column(QStringLiteral("route_id"));
    const int id = table.column(QStringLiteral("trip_id"));
    QList<std::pair<QByteArray, QByteArray>> rows; // only until the trip's route is known
    while (table.next()) {
        if (!routeId.isEmpty()) {
            if (table.field(route) == routeId)
                trips.insert(table.field(id));
        } else if (table.field(id) == m_options.trip) {
            routeId = table.field(route);
            for (const auto &[r, t] : rows) {
                if (r == routeId)
                    trips.insert(t);
            }
            trips.insert(table.field(id));
            rows.clear();
        } else {
            rows.append({table.field(route), table.field(id)});
        }
    }
    // Half of a route's trips would give wrong patterns and counts, so a fault in the file gives
    // the empty set, and chooseKept then leaves the feed to the whole reading.
    if (!table.error().isEmpty())
        trips.clear();
    return trips;
}

bool GtfsLoader::chooseKept()
{
    // Where a route and a trip are both given, the route decides. Where there is just a trip,
    // keptRouteTrips writes the route it finds into m_keptRouteId, by which readRoutes later sets
    // m_keptRoute.
    m_keptRouteId = m_options.route;
    const QSet<QByteArray> trips = keptRouteTrips(m_keptRouteId);
    if (trips.isEmpty() || !m_feed.has(StopTimesFile) || !m_feed.has(StopsFile))
        return false;
    {
        GtfsTable table(StopTimesFile, m_feed.source(StopTimesFile));
        if (!table.open({QStringLiteral("trip_id"), QStringLiteral("stop_id")}))
            return false;
        const int trip = table.column(QStringLiteral("trip_id"));
        const int stop = table.column(QStringLiteral("stop_id"));
        while (table.next()) {
            // Before readStops runs, the stops are known by their ids alone. The rows are not
            // checked here; readStopTimes judges them when it reads the file again.
            if (trips.contains(table.field(trip)))
                m_keptStops.insert(table.field(stop));
        }
        if (!table.error().isEmpty())
            return false;
    }
    // The stations above the stops, and theirs: a platform takes its
    // station's name, zone and reading. Each pass climbs one level.
    constexpr int MostLevels = 4;
    // Up to five passes are made, and the last must find nothing new. A platform below a station
    // takes two: the first adds the station, the second adds none and ends with true. Five levels
    // above a stop still find one in the last pass, so false is returned and the whole feed is
    // read.
    for (int level = 0; level <= MostLevels; ++level) {
        GtfsTable table(StopsFile, m_feed.source(StopsFile), m_options.encoding);
        if (!table.open({QStringLiteral("stop_id")}))
            return false;
        const int id = table.column(QStringLiteral("stop_id"));
        const int parent = table.column(QStringLiteral("parent_station"));
        // The stations found are gathered apart and joined to m_keptStops after the pass, so a
        // pass climbs one level whatever the order of the rows. A station already kept is not
        // added again, which also ends a ring of stations naming each other.
        QSet<QByteArray> above;
        while (table.next()) {
            const QByteArray station = table.field(parent);
            if (!station.isEmpty() && !m_keptStops.contains(station) && m_keptStops.contains(table.field(id)))
                above.insert(station);
        }
        if (!table.error().isEmpty())
            return false;
        if (above.isEmpty()) {
            // The readers test this flag before they leave out other routes, stops or zones. It is
            // set when the stops are complete and at no earlier point.
            m_filtered = true;
            return true;
        }
        m_keptStops.unite(above);
    }
    return false;
}

// A list goes on without fares it cannot read, and says why.
bool GtfsLoader::readFares()
{
    // The prices are read first, as a rule has only a fare_id and takes its price from them. A
    // feed without either file also comes through here as read, with no fares.
    QList<FareAttribute> prices;
    if (readFareAttributes(prices) && readFareRules(prices)) {
        m_index.faresRead = true;
        if (!m_listing) // a list shows no IC fares
            m_index.icFares.read(m_feed);
        return true;
    }
    // faresOptional forgives a fault in what the fare files say, but not a file that cannot be
    // read to its end; that ends the reading in either case.
    if (!m_options.faresOptional || m_unreadable)
        return false;
    // The message is moved to fareProblem before m_error is cleared, since the reading goes on as
    // a good one. Fares, hashes and notes on routes go back to empty so that rows read before the
    // fault show no prices.
    m_index.fareProblem = m_error;
    m_index.fares = FareRuleIndex();
    m_listFares = FareRuleHashes();
    m_index.hasFares = false;
    m_index.faresWithoutRules = false;
    m_index.ruleOfRoute.clear();
    m_error.clear();
    return true;
}

// Returns false so that a reader can record its message and leave in one statement; a later call
// replaces the message.
bool GtfsLoader::refuse(const QString &text)
{
    m_error = text;
    return false;
}

// A file that cannot be read to its end is no fault of the feed's text.
bool GtfsLoader::tableFault(const GtfsTable &table)
{
    m_unreadable = table.unreadable();
    return refuse(table.error());
}

bool GtfsLoader::openTable(GtfsTable &table, const QStringList &required)
{
    if (!table.open(required))
        return tableFault(table);
    return true;
}

// Text that is not UTF-8 would reach the board as stand-ins; most often the
// file is an older feed's Shift_JIS.
bool GtfsLoader::textFault(const GtfsTable &table)
{
    // True means a fault here, the opposite of refuse and tableFault. Callers ask after they have
    // taken a row's texts, because the decoding is what finds the bad line; 0 stands for none.
    if (table.badTextLine() == 0)
        return false;
    if (table.encoding() == GtfsTable::Encoding::Cp932) {
        refuse(QStringLiteral("%1 line %2 is not Shift_JIS (code page 932) text")
                   .arg(table.name())
                   .arg(table.badTextLine()));
        return true;
    }
    // Set for UTF-8 alone and handed on in the Result, so a caller can tell this refusal from
    // others without reading the message.
    m_notUtf8 = true;
    refuse(QStringLiteral("%1 line %2 is not UTF-8 text; older Japanese feeds are written in Shift_JIS "
                          "(code page 932): give --encoding cp932 for them")
               .arg(table.name())
               .arg(table.badTextLine()));
    return true;
}

bool GtfsLoader::readStops()
{
    if (m_listing)
        return readListStops();
    if (!m_feed.has(StopsFile))
        return refuse(QStringLiteral("the feed has no %1").arg(StopsFile));
    GtfsTable table(StopsFile, m_feed.source(StopsFile), m_options.encoding);
    if (!openTable(table, {QStringLiteral("stop_id"), QStringLiteral("stop_name")}))
        return false;
    const int id = table.column(QStringLiteral("stop_id"));
    const int name = table.column(QStringLiteral("stop_name"));
    const int zone = table.column(QStringLiteral("zone_id"));
    const int parent = table.column(QStringLiteral("parent_station"));
    const int latitude = table.column(QStringLiteral("stop_lat"));
    const int longitude = table.column(QStringLiteral("stop_lon"));
    // Runs in step with m_index.stops: parents[s] is what stop s names as its station. Both are
    // added to together, after the rows that are skipped, and the loop below relies on it.
    QList<QByteArray> parents;
    std::vector<size_t> otherStops;
    while (table.next()) {
        GtfsStop stop{table.field(id), table.text(name), {}, table.field(zone)};
        if (textFault(table))
            return false;
        // Kept where the name as written differs from stop.name, so an empty givenName means that
        // the two agree.
        if (const QString given = table.untrimmedText(name); given != stop.name)
            stop.givenName = given;
        bool latOk = false;
        bool lonOk = false;
        const double lat = table.field(latitude).toDouble(&latOk);
        const double lon = table.field(longitude).toDouble(&lonOk);
        // A position is taken as a pair or not at all, so a stop cannot have a latitude without a
        // longitude. A value that reads as NaN fails the comparisons and is left out too.
        if (latOk && lonOk && std::abs(lat) <= 90 && std::abs(lon) <= 180) {
            stop.latitude = lat;
            stop.longitude = lon;
        }
        if (stop.id.isEmpty())
            return refuse(table.where() + QStringLiteral(": the stop has no stop_id"));
        if (!keepsStop(stop.id)) {
            otherStops.push_back(qHash(stop.id));
            continue;
        }
        if (m_index.stopById.contains(stop.id))
            return refuse(table.where() + QStringLiteral(": stop_id %1 again").arg(QString::fromUtf8(stop.id)));
        m_index.stopById.insert(stop.id, static_cast<int>(m_index.stops.size()));
        m_index.stops << stop;
        parents << table.field(parent);
    }
    if (!table.error().isEmpty())
        return tableFault(table);
    // The stops left out are told apart by a hash of their ids: two alike
    // may be the same id twice, which the reading of the whole feed names.
    std::sort(otherStops.begin(), otherStops.end());
    // In a narrowed reading this message does not reach the user: load takes the failure as a
    // reason to read the whole feed. Two different ids with one hash therefore cost time, not a
    // wrong answer.
    if (std::adjacent_find(otherStops.begin(), otherStops.end()) != otherStops.end())
        return refuse(QStringLiteral("%1: a stop_id may be there twice").arg(StopsFile));
    // A second loop is needed because a station may stand below its platforms in the file. Names
    // and zones are handed down in file order: where platform A, unnamed station B and station C
    // stand in that order, A takes B's empty name before B takes C's. GtfsListStops::source
    // follows the same order, so a change here needs one there.
    for (qsizetype s = 0; s < m_index.stops.size(); ++s) {
        const int p = m_index.stopById.value(parents[s], -1);
        if (p < 0)
            continue;
        GtfsStop &stop = m_index.stops[s];
        // A stop that names itself as its station has none, which keeps the parent links from
        // pointing back at their own stop.
        stop.parent = p == s ? -1 : p;
        if (stop.name.isEmpty()) {
            stop.name = m_index.stops[p].name;
            stop.givenName = m_index.stops[p].givenName;
        }
        if (stop.zone.isEmpty())
            stop.zone = m_index.stops[p].zone;
    }
    // Taken after the loop above, when platforms have the zones of their stations. readFareRules
    // leaves out rules between zones that are not among these.
    if (m_filtered) {
        for (const GtfsStop &stop : std::as_const(m_index.stops))
            m_keptZones.insert(stop.zone);
    }
    return true;
}

// Where the stops would be refused the whole reading words why; a file cut
// off is told in its words.
bool GtfsLoader::readListStops()
{
    switch (m_listStops.read(m_feed, m_options.encoding)) {
    case GtfsListStops::Outcome::Read:
        return true;
    case GtfsListStops::Outcome::Unreadable:
        // Set by hand because GtfsListStops opened the file itself and tableFault did not see it.
        // Without it list would take the failure for a refusal and read the feed again.
        m_unreadable = true;
        return refuse(m_listStops.error());
    case GtfsListStops::Outcome::Refused:
        break;
    }
    return refuse(QStringLiteral("%1 is refused; the whole feed's reading tells why").arg(StopsFile));
}

// Only to tell the routes of several agencies apart: a feed without the file
// is read all the same.
bool GtfsLoader::readAgencies()
{
    if (!m_feed.has(AgencyFile))
        return true;
    GtfsTable table(AgencyFile, m_feed.source(AgencyFile), m_options.encoding);
    if (!openTable(table, {QStringLiteral("agency_name")}))
        return false;
    const int id = table.column(QStringLiteral("agency_id"));
    const int name = table.column(QStringLiteral("agency_name"));
    while (table.next()) {
        m_index.agencyNames.insert(table.field(id), table.text(name));
        if (textFault(table))
            return false;
    }
    // next() returns false both at the end of the file and at a fault, so the error has to be
    // asked for after the loop. The other readers end in the same way.
    return table.error().isEmpty() || tableFault(table);
}

bool GtfsLoader::readRoutes()
{
    if (!m_feed.has(RoutesFile))
        return refuse(QStringLiteral("the feed has no %1").arg(RoutesFile));
    GtfsTable table(RoutesFile, m_feed.source(RoutesFile), m_options.encoding);
    if (!openTable(table, {QStringLiteral("route_id")}))
        return false;
    const int id = table.column(QStringLiteral("route_id"));
    const int shortName = table.column(QStringLiteral("route_short_name"));
    const int longName = table.column(QStringLiteral("route_long_name"));
    const int parent = table.column(QStringLiteral("jp_parent_route_id"));
    const int agency = table.column(QStringLiteral("agency_id"));
    while (table.next()) {
        GtfsRoute route{table.field(id), table.text(shortName), table.text(longName), table.text(parent),
                        table.field(agency), {}};
        if (textFault(table))
            return false;
        if (route.id.isEmpty())
            return refuse(table.where() + QStringLiteral(": the route has no route_id"));
        if (m_index.routeById.contains(route.id))
            return refuse(table.where() + QStringLiteral(": route_id %1 again").arg(QString::fromUtf8(route.id)));
        // Routes other than the kept one are still stored, because trips and fare rules that name
        // them must be found. The number is taken before the route is appended, when the size is
        // the place it will get; the same holds for routeById below.
        if (m_filtered && route.id == m_keptRouteId)
            m_keptRoute = static_cast<int>(m_index.routes.size());
        m_index.routeById.insert(route.id, static_cast<int>(m_index.routes.size()));
        m_index.routes << route;
    }
    return table.error().isEmpty() || tableFault(table);
}

bool GtfsLoader::readTrips()
{
    if (!m_feed.has(TripsFile))
        return refuse(QStringLiteral("the feed has no %1").arg(TripsFile));
    GtfsTable table(TripsFile, m_feed.source(TripsFile), m_options.encoding);
    if (!openTable(table, {QStringLiteral("route_id"), QStringLiteral("trip_id")}))
        return false;
    const int route = table.column(QStringLiteral("route_id"));
    const int id = table.column(QStringLiteral("trip_id"));
    const int headsign = table.column(QStringLiteral("trip_headsign"));
    // Numbers the trips as trips.txt lists them. finishTrip chooses a pattern's first trip by this
    // number and orderPatterns sorts by it, so the order of stop_times.txt has no say.
    int order = 0;
    while (table.next()) {
        const QByteArray tripId = table.field(id);
        const int r = m_index.routeById.value(table.field(route), -1);
        if (tripId.isEmpty())
            return refuse(table.where() + QStringLiteral(": the trip has no trip_id"));
        if (r < 0)
            return refuse(table.where() + QStringLiteral(": trip %1 names route_id \"%2\", which routes.txt does not have")
                                              .arg(QString::fromUtf8(tripId), table.text(route)));
        if (m_trips.contains(tripId))
            return refuse(table.where() + QStringLiteral(": trip_id %1 again").arg(QString::fromUtf8(tripId)));
        // every trip is known, for the rows that name one, but only the
        // kept route's carry their headsign
        const QString sign = table.text(headsign);
        const bool keepsSign = !m_listing && (!m_filtered || r == m_keptRoute);
        m_trips.insert(tripId, Trip{r, order++, keepsSign ? sign : QString(), false});
        if (textFault(table))
            return false;
    }
    return table.error().isEmpty() || tableFault(table);
}

// Each row gives a trip's departures from start_time, every headway_secs,
// before end_time, the time at which the next row's headway (or the end of
// service) takes over.
bool GtfsLoader::readFrequencies()
{
    if (!m_feed.has(FrequenciesFile))
        return true;
    GtfsTable table(FrequenciesFile, m_feed.source(FrequenciesFile));
    if (!openTable(table, {QStringLiteral("trip_id"), QStringLiteral("start_time"), QStringLiteral("end_time"),
                           QStringLiteral("headway_secs")}))
        return false;
    const int trip = table.column(QStringLiteral("trip_id"));
    const int start = table.column(QStringLiteral("start_time"));
    const int end = table.column(QStringLiteral("end_time"));
    const int headway = table.column(QStringLiteral("headway_secs"));
    const int exact = table.column(QStringLiteral("exact_times"));
    QHash<QByteArray, QStringList> rows, rowsJapanese;
    while (table.next()) {
        const QByteArray id = table.field(trip);
        // A row for an unknown trip is passed over and noted, and the reading goes on. A faulty
        // row for a known trip weighs more: it makes the whole trip unusable, as its departures
        // would be incomplete.
        if (!m_trips.contains(id)) {
            m_index.problems << table.where() + QStringLiteral(": trip_id \"%1\" is not in trips.txt, skipped").arg(table.text(trip));
            continue;
        }
        const std::optional<int> from = parseTime(table.field(start));
        const std::optional<int> to = parseTime(table.field(end));
        const std::optional<int> every = parseSequence(table.field(headway));
        QString fault;
        // An empty time is -1 and is caught by the test for below 0. The headway is tested for 0
        // before it is divided by, and the count is estimated before the loop below fills the
        // list: one second over a whole day would be 86400 departures.
        if (!from || !to || *from < 0 || *to <= *from)
            fault = QStringLiteral("start_time and end_time are not two times, the first earlier");
        else if (!every || *every == 0)
            fault = QStringLiteral("headway_secs \"%1\" is not a number of seconds above 0").arg(table.text(headway));
        else if ((*to - *from) / *every + m_frequencies.value(id).departures.size() > MaxDeparturesOfATrip)
            fault = QStringLiteral("more than %1 departures of one trip").arg(MaxDeparturesOfATrip);
        if (!fault.isEmpty()) {
            // The trip is listed with its first fault alone. readStopTimes then passes over its
            // rows, so departures already gathered from its good rows are not used.
            if (!m_unusable.contains(id))
                markUnusable(id, table.where() + QStringLiteral(": ") + fault);
            continue;
        }
        TripFrequencies &found = m_frequencies[id];
        // The end is left out: from 06:00 to 07:00 every 1200 seconds gives 06:00, 06:20 and
        // 06:40, and a next row may begin at 07:00 without repeating a departure.
        for (int t = *from; t < *to; t += *every)
            found.departures << t;
        const bool exactRow = table.field(exact) == "1";
        // One row that is not exact makes the trip's times inexact as a whole, whatever its other
        // rows say. An empty or absent exact_times counts as not exact.
        found.exactTimes = found.exactTimes && exactRow;
        rows[id] << QStringLiteral("every %1 from %2 to %3%4")
                        .arg(headwayText(*every, false), clock(*from), clock(*to),
                             exactRow ? QString() : QStringLiteral(" (a headway only, exact_times 0)"));
        // The numbered places let the Japanese text put the times before the headway while the
        // arguments stay in the same order as in the English one.
        rowsJapanese[id] << QStringLiteral("%2 から %3 まで %1 ごと%4")
                                .arg(headwayText(*every, true), clock(*from), clock(*to),
                                     exactRow ? QString() : QStringLiteral("（間隔だけ、exact_times 0）"));
    }
    if (!table.error().isEmpty())
        return tableFault(table);
    for (auto it = m_frequencies.begin(); it != m_frequencies.end(); ++it) {
        if (it->departures.isEmpty())
            continue;
        // Rows may come in any order and overlap: 06:00 to 07:00 and 06:40 to 07:20, both every 20
        // minutes, share 06:40 and leave four departures. finishTrip takes the first and last
        // entries as the earliest and latest, and the note counts what is left, so both need this
        // done first.
        std::sort(it->departures.begin(), it->departures.end());
        it->departures.erase(std::unique(it->departures.begin(), it->departures.end()), it->departures.end());
        it->note = {QStringLiteral("%1 departures by frequencies.txt, %2")
                        .arg(it->departures.size())
                        .arg(rows.value(it.key()).join(QStringLiteral(", "))),
                    QStringLiteral("frequencies.txt による発車 %1 回、%2")
                        .arg(it->departures.size())
                        .arg(rowsJapanese.value(it.key()).join(QStringLiteral("、")))};
    }
    return true;
}

// Turns the rows of stop_times.txt into trips for finishTrip. With grouped true it holds the rows
// of one trip at a time, which keeps memory small but needs them to stand together; with false it
// holds the rows of all usable trips until the end of the file.
bool GtfsLoader::readStopTimes(bool grouped)
{
    if (!m_feed.has(StopTimesFile))
        return refuse(QStringLiteral("the feed has no %1").arg(StopTimesFile));
    GtfsTable table(StopTimesFile, m_feed.source(StopTimesFile));
    if (!openTable(table, {QStringLiteral("trip_id"), QStringLiteral("stop_id"), QStringLiteral("stop_sequence")}))
        return false;
    const int trip = table.column(QStringLiteral("trip_id"));
    const StopTimeColumns columns{table.column(QStringLiteral("stop_id")), table.column(QStringLiteral("stop_sequence")),
                                  table.column(QStringLiteral("shape_dist_traveled")),
                                  table.column(QStringLiteral("departure_time")), table.column(QStringLiteral("arrival_time"))};
    // frequencies.txt's faults stay; those of a first pass over unsorted rows go
    m_index.unusableTrips.erase(std::remove_if(m_index.unusableTrips.begin(), m_index.unusableTrips.end(),
                                               [](const GtfsUnusableTrip &t) { return t.reason.startsWith(StopTimesFile); }),
                                m_index.unusableTrips.end());
    // Rebuilt from the list so that the two agree: a trip that failed in the first pass is read
    // again and, if still faulty, listed once.
    m_unusable.clear();
    for (const GtfsUnusableTrip &t : m_index.unusableTrips)
        m_unusable.insert(t.id);

    QByteArray current;
    std::vector<StopTime> run;
    QHash<QByteArray, std::vector<StopTime>> all; // only when the file is not grouped by trip
    int strays = 0;
    QString firstStray;
    while (table.next()) {
        const QByteArray tripId = table.field(trip);
        // a row of no known trip belongs to nothing an import could use
        if (tripId != current && !m_trips.contains(tripId)) {
            // Strays are counted and the first one is quoted, so a file with thousands of them
            // adds a single problem at the end rather than one for each row.
            if (strays++ == 0)
                firstStray = QStringLiteral("line %1, trip_id \"%2\"").arg(table.line()).arg(QString::fromUtf8(tripId));
            continue;
        }
        // The route is looked up when the trip changes, not for the further rows of the current
        // one. A trip that differs from current has passed the test above, so constFind finds it.
        if (m_filtered && tripId != current && m_trips.constFind(tripId)->route != m_keptRoute)
            continue;
        if (m_unusable.contains(tripId))
            continue;
        if (grouped && tripId != current) {
            if (!current.isEmpty())
                finishTrip(current, run);
            // A trip already finished has come back after another one: with rows A, A, B, A the
            // fourth row finds A timed. The pass stops here as a success, and readAll, seeing
            // m_unsorted, starts again with grouped false. The strays counted so far are not
            // reported, so the second pass does not repeat them.
            if (m_trips.constFind(tripId)->timed) {
                m_unsorted = true;
                return true;
            }
            current = tripId;
            run.clear();
        }
        StopTime time;
        const QString fault = readStopTime(table, columns, time);
        if (!fault.isEmpty()) {
            markUnusable(tripId, table.where() + QStringLiteral(": ") + fault);
            // Neither way of gathering may hand the trip on: its rows are taken out of the map,
            // and clearing current keeps finishTrip from being called for it. The rows left in run
            // are dropped when the next trip starts.
            all.remove(tripId);
            if (tripId == current)
                current.clear();
            continue;
        }
        if (grouped)
            run.push_back(time);
        else
            all[tripId].push_back(time);
    }
    if (!table.error().isEmpty())
        return tableFault(table);
    // A trip is finished when the next one begins, so the last in the file has to be finished
    // here.
    if (!current.isEmpty())
        finishTrip(current, run);
    // The map gives the trips in no set order. That does no harm, as finishTrip compares their
    // numbers from trips.txt to find a pattern's first trip.
    for (auto it = all.begin(); it != all.end(); ++it)
        finishTrip(it.key(), it.value());
    if (strays > 0)
        m_index.problems << QStringLiteral("%1: %2 row%3 naming a trip that trips.txt lacks, skipped (the first at %4)")
                                .arg(StopTimesFile)
                                .arg(strays)
                                .arg(strays == 1 ? QString() : QStringLiteral("s"), firstStray);
    return true;
}

// A list numbers its stops by their rows in GtfsListStops and leaves m_index.stops empty, so the
// stops of a pattern are numbers into one or the other, depending on m_listing.
int GtfsLoader::stopIndex(const QByteArray &id) const
{
    return m_listing ? m_listStops.index(id) : m_index.stopById.value(id, -1);
}

// Empty when the row is sound, else what is wrong with it.
QString GtfsLoader::readStopTime(const GtfsTable &table, const StopTimeColumns &columns, StopTime &time) const
{
    // The fields are filled one after another, so after a fault time is half filled; the caller
    // drops it together with the trip.
    time.stop = stopIndex(table.field(columns.stop));
    if (time.stop < 0)
        return QStringLiteral("stop_id \"%1\" is not in stops.txt").arg(table.text(columns.stop));
    const std::optional<int> seq = parseSequence(table.field(columns.sequence));
    if (!seq)
        return QStringLiteral("stop_sequence \"%1\" is not a whole number").arg(table.text(columns.sequence));
    time.sequence = *seq;
    const QByteArray dist = table.field(columns.distance);
    bool distOk = true;
    // A missing distance is NaN, which cannot be mistaken for a distance of 0 at the start of the
    // line. distOk stays true for it, and a text that reads as infinite or NaN is refused below.
    time.distance = dist.isEmpty() ? std::nan("") : dist.toDouble(&distOk);
    if (!distOk || (!dist.isEmpty() && !std::isfinite(time.distance)))
        return QStringLiteral("shape_dist_traveled \"%1\" is not a number").arg(table.text(columns.distance));
    // The arrival stands in where there is no departure, as a feed may give it alone at the last
    // stop. With both empty, parseTime gives -1 and the row is sound: a stop without a time.
    QByteArray when = table.field(columns.departure);
    if (when.isEmpty())
        when = table.field(columns.arrival);
    const std::optional<int> seconds = parseTime(when);
    if (!seconds)
        return QStringLiteral("\"%1\" is not a time (H:MM:SS)").arg(QString::fromUtf8(when));
    time.departure = *seconds;
    // The arrival only times the stop on the timetable; one that does not
    // read is taken to be the departure, as an empty one is.
    const std::optional<int> arrival = parseTime(table.field(columns.arrival));
    time.arrival = arrival && *arrival >= 0 ? *arrival : time.departure;
    return {};
}

// Enters the trip in the set that readers test and in the list the import shows. The list is not
// checked for repeats, so callers make sure that the trip is not in the set yet.
void GtfsLoader::markUnusable(const QByteArray &trip, const QString &reason)
{
    m_unusable.insert(trip);
    m_index.unusableTrips << GtfsUnusableTrip{trip, m_trips.value(trip).route, reason};
}

// Adds one trip, with its rows complete, to the pattern of its route and stops, making the pattern
// if it is new. The rows are sorted in place, so the caller's vector is changed.
void GtfsLoader::finishTrip(const QByteArray &tripId, std::vector<StopTime> &times)
{
    // The order of travel is that of stop_sequence, not of the rows in the file. Gaps in the
    // numbers are fine; after sorting, equal ones stand side by side, which the loop below relies
    // on to find them.
    std::stable_sort(times.begin(), times.end(),
                     [](const StopTime &a, const StopTime &b) { return a.sequence < b.sequence; });
    for (size_t k = 1; k < times.size(); ++k) {
        if (times[k].sequence == times[k - 1].sequence) {
            markUnusable(tripId, QStringLiteral("%1: stop_sequence %2 twice").arg(StopTimesFile).arg(times[k].sequence));
            return;
        }
    }
    Trip &trip = m_trips[tripId];
    // Set after the test for repeated numbers: a trip that fails it is skipped as unusable, and
    // its later rows must not be taken for a sign of an unsorted file.
    trip.timed = true;
    // Static, so the reference below can point at it for a trip without frequencies, and neither
    // case copies a list of departures.
    static const TripFrequencies none;
    const auto repeated = m_frequencies.constFind(tripId);
    const TripFrequencies &frequencies = repeated == m_frequencies.constEnd() ? none : *repeated;
    std::vector<int> stops;
    stops.reserve(times.size());
    for (const StopTime &t : times)
        stops.push_back(t.stop);
    const QByteArray key = patternKey(trip.route, stops);
    auto found = m_patternByKey.find(key);
    if (found == m_patternByKey.end()) {
        GtfsPattern pattern;
        pattern.route = trip.route;
        pattern.stops = QList<int>(stops.begin(), stops.end());
        found = m_patternByKey.insert(key, static_cast<int>(m_index.patterns.size()));
        m_index.patterns << pattern;
    }
    // The reference is taken after the append, which may move the patterns in memory.
    GtfsPattern &pattern = m_index.patterns[found.value()];
    if (!m_listing) // a list names no pattern by its trips
        m_index.patternOfTrip.insert(tripId, found.value());
    const int first = times.empty() ? -1 : times.front().departure;
    // a template's times count from the first of its departures
    const QList<int> &departures = frequencies.departures;
    // A trip without frequencies runs once, at its own first time. So does one whose first stop
    // has no time, as its repeats could not be placed; its single start is then -1.
    const QList<int> starts = departures.isEmpty() || first < 0 ? QList<int>{first} : departures;
    // If the template leaves at 08:00 and frequencies.txt has its first departure at 06:00, the
    // shift is 21600 - 28800 = -7200, and a stop at 08:10 is kept as 06:10.
    const int shift = first < 0 ? 0 : starts.first() - first;
    pattern.trips += static_cast<int>(starts.size());
    // An untimed trip adds to the count of trips but not to the range of departures, where its -1
    // would pass for a time. The starts are sorted, so their ends are the earliest and latest.
    if (first >= 0) {
        pattern.earliestDeparture =
            pattern.earliestDeparture < 0 ? starts.first() : std::min(pattern.earliestDeparture, starts.first());
        pattern.latestDeparture = std::max(pattern.latestDeparture, starts.last());
    }
    // The first trip is the one highest up in trips.txt. If trip 5 is finished before trip 2, trip
    // 2 replaces what was kept of trip 5.
    if (trip.order < pattern.firstTripOrder) {
        pattern.firstTripOrder = trip.order;
        pattern.firstTrip = tripId;
        pattern.firstTripFrequencies = frequencies.note;
        // a list shows no headsign, distance or time of a stop
        if (!m_listing)
            keepFirstTripTimes(pattern, trip, frequencies, times, shift);
    }
}

void GtfsLoader::keepFirstTripTimes(GtfsPattern &pattern, const Trip &trip, const TripFrequencies &frequencies,
                                    const std::vector<StopTime> &times, int shift) const
{
    pattern.headsign = trip.headsign;
    pattern.firstTripDepartures = frequencies.departures;
    pattern.firstTripExact = frequencies.exactTimes;
    // Cleared because a trip with a lower number may replace an earlier choice. The three lists
    // then get one entry for each row in order of sequence, so position k in them belongs to stop
    // k of the pattern.
    pattern.distances.clear();
    pattern.arrivals.clear();
    pattern.departures.clear();
    for (const StopTime &t : times) {
        pattern.distances << t.distance;
        // The mark for no time is left as it is: shifted by 7200, -1 would become 7199 and look
        // like a time just before two o'clock.
        pattern.arrivals << (t.arrival < 0 ? t.arrival : t.arrival + shift);
        pattern.departures << (t.departure < 0 ? t.departure : t.departure + shift);
    }
}

bool GtfsLoader::readFareAttributes(QList<FareAttribute> &fares)
{
    // A feed need not price its rides. The list stays empty, and rules that name a fare are then
    // counted as unknown.
    if (!m_feed.has(FareAttributesFile))
        return true;
    GtfsTable table(FareAttributesFile, m_feed.source(FareAttributesFile));
    if (!openTable(table, {QStringLiteral("fare_id"), QStringLiteral("price")}))
        return false;
    const int id = table.column(QStringLiteral("fare_id"));
    const int price = table.column(QStringLiteral("price"));
    const int currency = table.column(QStringLiteral("currency_type"));
    const int agency = table.column(QStringLiteral("agency_id"));
    const int route = table.column(QStringLiteral("route_id"));
    while (table.next()) {
        // the currency first: "2.10" is a fine price in dollars, only not yen
        const QByteArray unit = table.field(currency);
        // A price without a currency is taken as yen. One fare in another currency refuses the
        // file, since a table of mixed currencies could not be shown.
        if (!unit.isEmpty() && unit.toUpper() != "JPY")
            return refuse(table.where() + QStringLiteral(": fare %1 is in %2; the board shows yen")
                                              .arg(table.text(id), QString::fromUtf8(unit)));
        const std::optional<qint64> yen = parsePrice(table.field(price));
        if (!yen)
            return refuse(table.where() + QStringLiteral(": price \"%1\" of fare %2 is not a whole amount of yen")
                                              .arg(table.text(price), table.text(id)));
        fares << FareAttribute{table.field(id), *yen, table.field(agency), table.field(route)};
    }
    m_index.hasFares = !fares.isEmpty();
    return table.error().isEmpty() || tableFault(table);
}

bool GtfsLoader::readFareRules(const QList<FareAttribute> &fares)
{
    if (!m_feed.has(FareRulesFile)) {
        applyFaresWithoutRules(fares);
        return true;
    }
    // Filled before the rules are read, as readFareRule looks up their prices here. A list uses it
    // again in readListedConflicts after the rules are done.
    for (const FareAttribute &fare : fares)
        m_farePrices.insert(fare.id, fare.price);
    GtfsTable table(FareRulesFile, m_feed.source(FareRulesFile));
    FareRuleColumns columns{};
    if (!openFareRules(table, columns))
        return false;
    int row = 0;
    while (table.next()) {
        // Counts rows of the file and not rules taken, so a rule keeps its number when a narrowed
        // reading leaves others out, and readListedConflicts arrives at the same one.
        const int rule = row++;
        ++m_index.fareRuleRows;
        FareRule read;
        const FareRuleKind kind = readFareRule(table, columns, read);
        if (kind == FareRuleKind::Contains)
            ++m_index.containsRules;
        if (kind == FareRuleKind::Unknown)
            ++m_index.unknownFareRules;
        if (kind != FareRuleKind::Rule)
            continue;
        // a rule of another route, or of a zone the route does not pass,
        // prices no ride on it
        if (m_filtered && ((read.route >= 0 && read.route != m_keptRoute) || !keepsZone(read.origin) ||
                           !keepsZone(read.destination)))
            continue;
        addFareRule(rule, read.route, read.origin, read.destination, read.fareId, read.price, table.line());
    }
    if (!table.error().isEmpty())
        return tableFault(table);
    // A file with a header and no rows is treated like an absent one. Rows that could not be used
    // still count, and the feed's fares are then not made flat.
    if (m_index.fareRuleRows == 0)
        applyFaresWithoutRules(fares);
    return true;
}

bool GtfsLoader::openFareRules(GtfsTable &table, FareRuleColumns &columns)
{
    if (!openTable(table, {QStringLiteral("fare_id")}))
        return false;
    // The columns are given by position, so this order has to match the fields of FareRuleColumns.
    // Of the five, openTable requires fare_id alone.
    columns = {table.column(QStringLiteral("fare_id")), table.column(QStringLiteral("route_id")),
               table.column(QStringLiteral("origin_id")), table.column(QStringLiteral("destination_id")),
               table.column(QStringLiteral("contains_id"))};
    return true;
}

// A rule by contains_id, which a single part cannot apply, or one whose
// fare_id or route_id the feed does not define, prices nothing.
GtfsLoader::FareRuleKind GtfsLoader::readFareRule(const GtfsTable &table, const FareRuleColumns &columns, FareRule &rule) const
{
    if (!table.field(columns.contains).isEmpty())
        return FareRuleKind::Contains;
    rule.fareId = table.field(columns.id);
    const auto price = m_farePrices.constFind(rule.fareId);
    const QByteArray routeId = table.field(columns.route);
    // -1 is a rule for all routes and -2 a route_id that routes.txt lacks. Were the two one value,
    // a rule with a mistyped route would price rides on every line.
    rule.route = routeId.isEmpty() ? -1 : m_index.routeById.value(routeId, -2);
    if (price == m_farePrices.constEnd() || rule.route == -2)
        return FareRuleKind::Unknown;
    rule.price = *price;
    rule.origin = table.field(columns.origin);
    rule.destination = table.field(columns.destination);
    return FareRuleKind::Rule;
}

void GtfsLoader::addFareRule(int rule, int route, const QByteArray &origin, const QByteArray &destination,
                             const QByteArray &fareId, qint64 price, int line)
{
    // A list keeps the hashes of the zones and the price and lets the rule number, fare id and
    // line go; readListedConflicts fetches those again for the few keys that need them.
    if (m_listing)
        m_listFares.add(route, IdHash::of(origin), IdHash::of(destination), price);
    else
        m_index.fares.addRule(rule, route, origin, destination, fareId, price, line);
}

// Fares without rules are flat fares: the feed's one fare is every ride's;
// of several, a route takes the one that names it, else the one that names
// its agency, else the one that names neither; where that is not exactly one
// fare, the route has none, and the import says why.
void GtfsLoader::applyFaresWithoutRules(const QList<FareAttribute> &fares)
{
    if (fares.isEmpty())
        return;
    m_index.faresWithoutRules = true;
    const auto describe = [](const FareAttribute &fare) {
        return QStringLiteral("fare %1 (%2 yen)").arg(QString::fromUtf8(fare.id)).arg(fare.price);
    };
    const auto describeJapanese = [](const FareAttribute &fare) {
        return QStringLiteral("運賃 %1（%2 円）").arg(QString::fromUtf8(fare.id)).arg(fare.price);
    };
    // A single fare goes to all routes without a look at the route or agency it may name. Rule -1
    // marks a fare that comes from no row of fare_rules.txt, and route -1 with empty zones stands
    // for any ride.
    if (fares.size() == 1) {
        addFareRule(-1, -1, {}, {}, fares.first().id, fares.first().price);
        for (int r = 0; r < m_index.routes.size(); ++r)
            m_index.ruleOfRoute.insert(r, {QStringLiteral("the feed's one %1, for every ride").arg(describe(fares.first())),
                                           QStringLiteral("フィードにひとつの%1を、すべての乗車に").arg(describeJapanese(fares.first()))});
        return;
    }
    for (int r = 0; r < m_index.routes.size(); ++r) {
        const GtfsRoute &route = m_index.routes[r];
        struct Level
        {
            const char *why;
            QString japanese;
            std::function<bool(const FareAttribute &)> applies;
        };
        // Tried from the most particular to the most general. A fare that names a route belongs to
        // the first level alone, even if it names an agency as well, so it cannot reach the other
        // routes of that agency.
        const Level levels[] = {
            {"named for the route", QStringLiteral("この系統を指す"), [&](const FareAttribute &f) { return f.route == route.id; }},
            {"named for its agency", QStringLiteral("この系統の事業者を指す"),
             [&](const FareAttribute &f) { return f.route.isEmpty() && !f.agency.isEmpty() && f.agency == route.agency; }},
            {"naming no route or agency", QStringLiteral("系統も事業者も指さない"),
             [](const FareAttribute &f) { return f.route.isEmpty() && f.agency.isEmpty(); }},
        };
        // Stands where no level finds a fare; otherwise the level that decides replaces it.
        GtfsNote note{QStringLiteral("none of the feed's %1 fares names this route or its agency: no fare applied")
                          .arg(fares.size()),
                      QStringLiteral("フィードの運賃 %1 のどれもこの系統と事業者を指さないので、運賃を入れていません")
                          .arg(fares.size())};
        for (const auto &[why, japanese, applies] : levels) {
            QList<FareAttribute> found;
            std::copy_if(fares.cbegin(), fares.cend(), std::back_inserter(found), applies);
            if (found.isEmpty())
                continue;
            if (found.size() == 1) {
                addFareRule(-1, r, {}, {}, found.first().id, found.first().price);
                note = {QStringLiteral("%1, %2, for every ride").arg(describe(found.first()), QLatin1String(why)),
                        QStringLiteral("%1の%2を、すべての乗車に").arg(japanese, describeJapanese(found.first()))};
            } else {
                note = {QStringLiteral("%1 fares %2, and nothing tells which: no fare applied").arg(found.size()).arg(QLatin1String(why)),
                        QStringLiteral("%1運賃が %2 あり、どれか決められないので、運賃を入れていません").arg(japanese).arg(found.size())};
            }
            // The first level with a fare decides, even when it has too many. With two fares for
            // the route's agency and one that names nobody, the route gets none: the general fare
            // is not used to settle the doubt.
            break;
        }
        m_index.ruleOfRoute.insert(r, note);
    }
}

bool GtfsLoader::readTranslations()
{
    if (!m_feed.has(TranslationsFile))
        return true;
    GtfsTable table(TranslationsFile, m_feed.source(TranslationsFile), m_options.encoding);
    if (!openTable(table, {QStringLiteral("translation")}))
        return false;
    const int translation = table.column(QStringLiteral("translation"));
    const int transId = table.column(QStringLiteral("trans_id"));
    const int lang = table.column(QStringLiteral("lang"));
    const int tableName = table.column(QStringLiteral("table_name"));
    const int fieldName = table.column(QStringLiteral("field_name"));
    const int language = table.column(QStringLiteral("language"));
    const int recordId = table.column(QStringLiteral("record_id"));
    const int fieldValue = table.column(QStringLiteral("field_value"));
    // Two layouts of the file are read, told apart by their columns. The older one is taken where
    // it has both trans_id and lang, even if a language column is there too.
    const bool older = transId >= 0 && lang >= 0;
    if (!older && language < 0)
        return refuse(QStringLiteral("%1 has neither trans_id and lang nor language").arg(TranslationsFile));
    while (table.next()) {
        const QString reading = table.text(translation);
        if (older) {
            // the older layout translates a text wherever it stands
            if (isReading(table.field(lang)))
                m_index.readingOfText.insert(table.text(transId), reading);
            else
                readOtherName(table.field(lang), {}, table.text(transId), reading);
        } else if (isReading(table.field(language))) {
            // The question mark says that the file has no field_name column, which
            // readNewerTranslation takes as a stop's name. An empty field in a column that exists
            // is passed on empty and is not taken so.
            readNewerTranslation(table.field(tableName), fieldName < 0 ? QByteArray("?") : table.field(fieldName),
                                 table.field(recordId), table.text(fieldValue), reading);
        } else if (table.field(tableName) == "stops" &&
                   (fieldName < 0 || table.field(fieldName) == "stop_name")) {
            // Names in other languages are kept for stops alone, while readings are kept for
            // headsigns too.
            readOtherName(table.field(language), table.field(recordId), table.text(fieldValue), reading);
        }
        if (textFault(table))
            return false;
    }
    return table.error().isEmpty() || tableFault(table);
}

// Only the readings of stop names and headsigns are spoken; a reading of a
// stop's description or a route's name must not replace them. A file without
// field_name gives its stops rows to the names.
void GtfsLoader::readNewerTranslation(const QByteArray &table, const QByteArray &field, const QByteArray &record,
                                      const QString &value, const QString &reading)
{
    if (table == "stops" && (field == "stop_name" || field == "?")) {
        // the readings of names are kept whole: a headsign's destination
        // may be any of them
        if (!record.isEmpty()) {
            // A row with a record_id speaks of one stop and is dropped if that stop is not kept. A
            // row with a field_value speaks of a text wherever it stands, so it goes in
            // unfiltered.
            if (keepsStop(record))
                m_index.readingOfStop.insert(record, reading);
        } else if (!value.isEmpty()) {
            m_index.readingOfText.insert(value, reading);
        }
    } else if (table == "trips" && field == "trip_headsign" && !value.isEmpty()) {
        // Headsigns are known by their text. A trips row that gives a record_id and no field_value
        // matches nothing here and is passed over.
        m_index.readingOfHeadsign.insert(value, reading);
    }
}

void GtfsLoader::readOtherName(const QByteArray &languageTag, const QByteArray &record, const QString &value,
                               const QString &translation)
{
    // A blank translation must not wipe out a name that an earlier row has given, nor make an
    // entry for a stop with no name in it.
    if (translation.trimmed().isEmpty())
        return;
    // record_id goes before field_value. A row for a stop that is not kept ends here and does not
    // fall back on its text, or the name meant for one stop would go to others of the same name.
    StopTranslations::Names *names = nullptr;
    if (!record.isEmpty() && keepsStop(record))
        names = &m_index.namesOfStop[record];
    else if (!record.isEmpty())
        return;
    else if (!value.isEmpty())
        names = &m_index.namesOfText[value];
    else
        return;
    if (QString *slot = otherNameOf(*names, languageTag))
        *slot = translation.trimmed();
}

void GtfsLoader::orderPatterns()
{
    // The routes get numbers into m_index.patterns, and the patterns themselves stay in place,
    // since patternOfTrip holds such numbers too. This is why it runs after the last pass over
    // stop_times.txt.
    for (qsizetype p = 0; p < m_index.patterns.size(); ++p)
        m_index.routes[m_index.patterns[p].route].patterns << static_cast<int>(p);
    for (GtfsRoute &route : m_index.routes) {
        // Puts the pattern whose first trip stands highest in trips.txt first. Trip numbers are
        // not shared between trips, so there are no ties and the order is the same on each run.
        std::sort(route.patterns.begin(), route.patterns.end(), [this](int a, int b) {
            return m_index.patterns[a].firstTripOrder < m_index.patterns[b].firstTripOrder;
        });
    }
}
