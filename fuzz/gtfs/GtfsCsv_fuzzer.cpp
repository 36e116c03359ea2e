// Promises of the feed reader on any bytes:
// - it ends, with records or with a fault that names a line and column;
// - how the source cuts the bytes changes nothing;
// - on UTF-8 text it reads the records CsvReader reads, and faults where it does;
// - records written back in CSV read back equal;
// - a table finds each header name's column and gives its trimmed field.
// The same bytes are then read as the translations and as the fare rules of a
// small feed whose loop passes a stop twice:
// - the feed loads or is refused with a message, never anything else;
// - read for route R1 alone it loads or is refused alike, and R1's first
//   pattern imports the same records and summary as from the whole feed;
// - a stop is spoken by its name or by a ja-Hrkt reading of a stop name
//   (older layout, or a stops row whose field is stop_name), never by the
//   reading of another field;
// - every imported fare cell holds one of the prices its zone pair's rules
//   give (0 where none), the one its conflict rule picks: the first, the
//   lowest, the highest, or along a ride the lowest not below the fare to the
//   stop before and above what the same zone pair took earlier on the ride
//   (else the lowest not below; the first where all fall below);
// - the summary lists conflicts exactly when a cell had more than one price.
// As the fare_leg_rules.txt of the loop feed with an IC card medium (Fares v2):
// - the feed loads and the route imports: IC fares are never needed;
// - every IC cell is 0 or one of the IC card's prices, and the IC records,
//   when there are any, are the fare file's stops.
// As the loop feed's fare rules, frequencies, stops and stop times, with
// every stop of R1 or without:
// - the list read (GtfsLoader::list) gives, field by field, the list of the
//   whole feed read (GtfsFeedList::of), or both refuse in the same words.
// And as the frequencies.txt of the loop feed, whose trip is then a template:
// - a pattern counts at least one trip a departure, its earliest departure no
//   later than its latest, and a trip left out names frequencies.txt;
// - the imported timetable of any of its departures starts at that departure,
//   keeps the template's intervals, and never goes back.
#include "fuzz/FuzzPromise.h"
#include "platform/Cp932.h"
#include "tests/gtfs/FeedListFields.h"
#include "tools/hy3tool/CsvReader.h"
#include "gtfs/CsvStream.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"
#include "gtfs/GtfsRouteImport.h"
#include "gtfs/GtfsTable.h"
#include "operation/FareFile.h"

#include <QStringDecoder>

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstring>

namespace {

struct Read
{
    QList<QList<QByteArray>> records;
    QList<int> lines;
    bool failed = false;
    QString error;
};

CsvStream::Source sourceOf(const QByteArray &bytes, qint64 piece)
{
    auto pos = std::make_shared<qsizetype>(0);
    return [bytes, piece, pos](char *buffer, qint64 size) -> qint64 {
        const qint64 n = std::min<qint64>({size, piece, bytes.size() - *pos});
        std::memcpy(buffer, bytes.constData() + *pos, static_cast<size_t>(n));
        *pos += n;
        return n;
    };
}

Read readAll(const QByteArray &bytes, qint64 piece)
{
    CsvStream stream(sourceOf(bytes, piece));
    Read read;
    for (;;) {
        const CsvStream::Next got = stream.next();
        if (got == CsvStream::Next::End)
            return read;
        if (got == CsvStream::Next::Error) {
            read.failed = true;
            read.error = stream.error();
            if (!read.error.startsWith(QStringLiteral("line ")))
                std::abort();
            return read;
        }
        read.records << stream.fields();
        read.lines << stream.line();
    }
}

// A field that begins with a byte order mark is quoted too: unquoted at the
// start of the text, the mark would be taken for the file's.
QByteArray quoteField(const QByteArray &field)
{
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r')
        && !field.startsWith("\xEF\xBB\xBF"))
        return field;
    QByteArray out = field;
    out.replace("\"", "\"\"");
    return '"' + out + '"';
}

// An empty record would write a blank line, which the reader skips; a record of
// one empty field is written as "" to keep it.
QByteArray write(const QList<QList<QByteArray>> &records)
{
    QByteArray out;
    for (const QList<QByteArray> &record : records) {
        QList<QByteArray> fields;
        for (const QByteArray &f : record)
            fields << quoteField(f);
        QByteArray line = fields.join(',');
        if (line.isEmpty())
            line = "\"\"";
        out += line + "\r\n";
    }
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

void checkAgainstWholeReader(const QByteArray &bytes, const Read &streamed)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (!isUtf8(text))
        return;
    // The stream drops one mark, as above; a second is data. fromUtf8 would
    // drop it too, so the text is decoded keeping it.
    QStringDecoder keepingMarks(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const CsvReadResult whole = CsvReader::read(QString(keepingMarks(text)));
    if (whole.error.isEmpty() == streamed.failed)
        std::abort();
    if (streamed.failed) {
        if (whole.error != streamed.error)
            std::abort();
        return;
    }
    if (whole.rows.size() != streamed.records.size())
        std::abort();
    for (qsizetype r = 0; r < whole.rows.size(); ++r) {
        QStringList fields;
        for (const QByteArray &f : streamed.records[r])
            fields << QString::fromUtf8(f);
        // fromUtf8 drops a byte order mark at the start of a field; compare
        // the same way on both sides
        QStringList wholeFields;
        for (const QString &f : whole.rows[r].fields)
            wholeFields << QString::fromUtf8(f.toUtf8());
        if (fields != wholeFields || whole.rows[r].line != streamed.lines[r])
            std::abort();
    }
}

void checkTable(const QByteArray &bytes, const Read &whole)
{
    if (whole.failed || whole.records.isEmpty())
        return;
    const QList<QByteArray> &header = whole.records.first();
    GtfsTable table(QStringLiteral("x.txt"), sourceOf(bytes, 1 << 16));
    if (!table.open({}))
        std::abort();
    for (qsizetype row = 1; row < whole.records.size(); ++row) {
        if (!table.next())
            std::abort();
        for (qsizetype c = 0; c < header.size(); ++c) {
            const int column = table.column(QString::fromUtf8(header[c]).trimmed());
            if (column < 0 || column > c)
                std::abort();
            const QByteArray expected = column < whole.records[row].size() ? whole.records[row][column].trimmed() : QByteArray();
            if (table.field(column) != expected)
                std::abort();
        }
    }
    if (table.next())
        std::abort();
}

QHash<QString, QByteArray> loopFeed()
{
    QHash<QString, QByteArray> f;
    f["stops.txt"] = "stop_id,stop_name,zone_id,location_type,parent_station\n"
                     "A,駅前,ZA,0,\nB,本町,ZB,0,\nP,市役所,,1,\nC,市役所,ZC,0,P\nD,終点,ZD,0,\n";
    f["routes.txt"] = "route_id,route_short_name\nR1,1\n";
    f["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,終点\n";
    f["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                          "T1,08:00:00,A,1\nT1,08:04:00,B,2\nT1,08:08:00,C,3\nT1,08:12:00,B,4\nT1,08:16:00,D,5\n";
    f["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,100,JPY\nF2,200,JPY\nF3,300,JPY\nF4,400,JPY\nF5,500,JPY\n";
    f["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\n"
                          "F3,R1,ZA,ZB\nF1,R1,ZA,ZB\nF2,R1,ZA,ZC\nF4,R1,ZA,ZD\nF1,R1,ZB,ZC\nF2,R1,ZB,ZB\n"
                          "F3,R1,ZB,ZD\nF1,R1,ZB,ZD\nF1,R1,ZC,ZB\nF2,R1,ZC,ZD\n";
    return f;
}

// What an import makes of route R1's first pattern, as text to compare.
QStringList importOfRouteOne(const GtfsIndex &index)
{
    const int route = index.routeById.value("R1", -1);
    if (route < 0 || index.routes[route].patterns.isEmpty())
        return {};
    GtfsImportRequest request;
    request.pattern = index.routes[route].patterns.first();
    const GtfsImportResult result = GtfsRouteImport::run(index, request);
    QStringList made = result.summary;
    made << result.error << QString::fromLatin1(FareFile::encode(result.records).toHex());
    return made;
}

void checkOneRoute(const GtfsFeed &feed, GtfsLoader::Options options, const GtfsLoader::Result &whole,
                   const GtfsIndex &wholeIndex)
{
    options.route = "R1";
    GtfsIndex one;
    const GtfsLoader::Result loaded = GtfsLoader::load(feed, options, one);
    if (loaded.outcome != whole.outcome || loaded.error != whole.error)
        std::abort();
    if (loaded.outcome == GtfsLoader::Outcome::Loaded && importOfRouteOne(one) != importOfRouteOne(wholeIndex))
        std::abort();
}

// The list read against the list of the whole feed: as hy3tool gtfs list
// reads it (fares that may fail), and with fares that must be read and
// every stop of R1.
void checkList(const GtfsFeed &feed)
{
    const struct
    {
        bool faresOptional;
        QByteArray stopsOfRoute;
    } ways[] = {{true, {}}, {false, "R1"}};
    for (const auto &[faresOptional, stopsOfRoute] : ways) {
        GtfsLoader::Options options;
        options.fares = true;
        options.faresOptional = faresOptional;
        options.stopsOfRoute = stopsOfRoute;
        GtfsIndex index;
        const GtfsLoader::Result whole = GtfsLoader::load(feed, options, index);
        GtfsFeedList list;
        const GtfsLoader::Result listed = GtfsLoader::list(feed, options, list);
        require(listed.outcome == whole.outcome && listed.error == whole.error && listed.notUtf8 == whole.notUtf8,
                "the list is refused as the whole feed is");
        if (whole.outcome == GtfsLoader::Outcome::Loaded)
            require(feedListFields(list) == feedListFields(GtfsFeedList::of(index, options.encoding, stopsOfRoute)),
                    "the list read is the list of the whole feed");
    }
}

void checkListOf(const char *name, const QByteArray &bytes)
{
    QHash<QString, QByteArray> files = loopFeed();
    files[QString::fromLatin1(name)] = bytes;
    GtfsFeed feed;
    feed.openFiles(files);
    checkList(feed);
}

bool load(const QHash<QString, QByteArray> &files, GtfsIndex &index)
{
    GtfsFeed feed;
    feed.openFiles(files);
    GtfsLoader::Options options;
    options.fares = true;
    options.readings = true;
    const GtfsLoader::Result loaded = GtfsLoader::load(feed, options, index);
    if (loaded.outcome == GtfsLoader::Outcome::Unreadable)
        std::abort();
    if (loaded.outcome == GtfsLoader::Outcome::Refused && loaded.error.isEmpty())
        std::abort();
    checkOneRoute(feed, options, loaded, index);
    return loaded.outcome == GtfsLoader::Outcome::Loaded;
}

// The readings a stop name may be given, found without the loader.
QSet<QString> stopNameReadings(const QByteArray &bytes)
{
    QSet<QString> readings;
    GtfsTable table(QStringLiteral("translations.txt"), sourceOf(bytes, 1 << 16));
    if (!table.open({}))
        return readings;
    const bool older = table.column(QStringLiteral("trans_id")) >= 0 && table.column(QStringLiteral("lang")) >= 0;
    const int field = table.column(QStringLiteral("field_name"));
    while (table.next()) {
        const auto isReading = [](const QByteArray &tag) { return tag.toLower() == "ja-hrkt"; };
        const bool reading = older ? isReading(table.field(table.column(QStringLiteral("lang"))))
                                   : isReading(table.field(table.column(QStringLiteral("language"))))
                                         && table.field(table.column(QStringLiteral("table_name"))) == "stops"
                                         && (field < 0 || table.field(field) == "stop_name");
        if (reading)
            readings << table.text(table.column(QStringLiteral("translation")));
    }
    return readings;
}

void checkTranslations(const QByteArray &bytes)
{
    QHash<QString, QByteArray> files = loopFeed();
    files["translations.txt"] = bytes;
    GtfsIndex index;
    if (!load(files, index))
        return;
    const QSet<QString> allowed = stopNameReadings(bytes);
    for (qsizetype s = 0; s < index.stops.size(); ++s) {
        const QString reading = index.reading(static_cast<int>(s));
        if (reading != index.stops[s].name && !allowed.contains(reading))
            std::abort();
    }
    GtfsImportRequest request;
    request.pattern = 0;
    request.replaceUnmappable = true;
    const GtfsImportResult result = GtfsRouteImport::run(index, request);
    if (result.outcome == GtfsImportResult::Outcome::Refused && result.error.isEmpty())
        std::abort();
    if (result.outcome == GtfsImportResult::Outcome::Imported
        && (result.records.size() != 5 || Cp932::decode(result.announcements).count(QStringLiteral("\r\n")) != 5))
        std::abort();
}

// The price the rule must give, worked out apart from the import.
qint64 expectedPrice(const QList<FareRuleIndex::Fare> &prices, FareConflictRule rule, std::optional<qint64> previous,
                     std::optional<qint64> earlier)
{
    qint64 low = prices.first().price;
    qint64 high = low;
    std::optional<qint64> notBelow;
    std::optional<qint64> aboveEarlier;
    for (const FareRuleIndex::Fare &f : prices) {
        low = std::min(low, f.price);
        high = std::max(high, f.price);
        if (previous && f.price >= *previous && (!notBelow || f.price < *notBelow))
            notBelow = f.price;
        if (previous && earlier && f.price >= *previous && f.price > *earlier && (!aboveEarlier || f.price < *aboveEarlier))
            aboveEarlier = f.price;
    }
    switch (rule) {
    case FareConflictRule::First:
        return prices.first().price;
    case FareConflictRule::Lowest:
        return low;
    case FareConflictRule::Highest:
        return high;
    case FareConflictRule::Ride:
        return !previous ? low : aboveEarlier ? *aboveEarlier : notBelow ? *notBelow : prices.first().price;
    }
    return -1;
}

void checkFareRules(const QByteArray &bytes)
{
    QHash<QString, QByteArray> files = loopFeed();
    files["fare_rules.txt"] = bytes;
    GtfsIndex index;
    if (!load(files, index))
        return;
    for (const FareRuleIndex::Conflict &c : index.fares.conflicts()) {
        if (c.prices.size() < 2)
            std::abort();
    }
    const GtfsPattern &pattern = index.patterns[0];
    for (const FareConflictRule rule : {FareConflictRule::Ride, FareConflictRule::First, FareConflictRule::Lowest,
                                        FareConflictRule::Highest}) {
        GtfsImportRequest request;
        request.pattern = 0;
        request.conflicts = rule;
        const GtfsImportResult result = GtfsRouteImport::run(index, request);
        if (result.outcome != GtfsImportResult::Outcome::Imported)
            continue;
        bool conflicting = false;
        for (int i = 0; i < 5; ++i) {
            std::optional<qint64> ride;
            QHash<int, qint64> taken; // by the first rule of each conflicting pair
            for (int j = i; j < 5; ++j) {
                const QList<FareRuleIndex::Fare> prices = index.fares.prices(
                    pattern.route, index.stops[pattern.stops[i]].zone, index.stops[pattern.stops[j]].zone);
                const qint64 cell = result.records[j].columns[i];
                if (prices.isEmpty()) {
                    if (cell != 0)
                        std::abort();
                    continue;
                }
                conflicting = conflicting || prices.size() > 1;
                const int pair = prices.first().rule;
                const std::optional<qint64> earlier =
                    j > i && taken.contains(pair) ? std::optional<qint64>(taken.value(pair)) : std::nullopt;
                if (cell != expectedPrice(prices, rule, j > i ? ride : std::nullopt, earlier))
                    std::abort();
                if (j > i) {
                    ride = cell;
                    if (prices.size() > 1)
                        taken.insert(pair, cell);
                }
            }
        }
        if (result.summary.contains(QStringLiteral("fare conflicts: none")) == conflicting)
            std::abort();
    }
}

void checkFrequencies(const QByteArray &bytes)
{
    QHash<QString, QByteArray> files = loopFeed();
    files["frequencies.txt"] = bytes;
    GtfsIndex index;
    if (!load(files, index))
        return;
    for (const GtfsUnusableTrip &trip : index.unusableTrips) {
        if (!trip.reason.startsWith(QStringLiteral("frequencies.txt line ")))
            std::abort();
    }
    if (index.patterns.isEmpty())
        return;
    const GtfsPattern &pattern = index.patterns[0];
    if (pattern.trips < 1 || pattern.earliestDeparture > pattern.latestDeparture
        || pattern.trips < pattern.firstTripDepartures.size())
        std::abort();
    const QList<int> starts = pattern.firstTripDepartures.isEmpty() ? QList<int>{-1} : pattern.firstTripDepartures;
    for (const int start : {starts.first(), starts.last()}) {
        GtfsImportRequest request;
        request.pattern = 0;
        request.departure = start;
        const GtfsImportResult result = GtfsRouteImport::run(index, request);
        if (result.outcome != GtfsImportResult::Outcome::Imported || result.timetable.isEmpty())
            continue;
        const QList<TimetableStop> &t = result.timetable;
        if (start >= 0 && t.first().departure != start)
            std::abort();
        // the loop feed's template leaves every four minutes
        if (t.last().arrival - t.first().departure != 16 * 60)
            std::abort();
        for (qsizetype k = 1; k < t.size(); ++k) {
            if (t[k].arrival < t[k - 1].departure || t[k].departure < t[k].arrival)
                std::abort();
        }
    }
}

} // namespace

void checkIcFares(const QByteArray &bytes)
{
    QHash<QString, QByteArray> files = loopFeed();
    files["fare_media.txt"] = "fare_media_id,fare_media_type\npaper,1\nic,2\n";
    files["fare_products.txt"] = "fare_product_id,fare_media_id,amount,currency\n"
                                 "P1,paper,160,JPY\nP1,ic,150,JPY\nP2,ic,230,JPY\n";
    files["stop_areas.txt"] = "area_id,stop_id\nZA,A\nZB,B\nZC,P\nZD,D\n";
    files["fare_leg_rules.txt"] = bytes;
    GtfsIndex index;
    if (!load(files, index))
        std::abort();
    GtfsImportRequest request;
    request.pattern = 0;
    request.replaceUnmappable = true;
    const GtfsImportResult result = GtfsRouteImport::run(index, request);
    if (result.outcome != GtfsImportResult::Outcome::Imported)
        std::abort();
    if (result.icRecords.isEmpty())
        return;
    if (result.icRecords.size() != result.records.size())
        std::abort();
    for (qsizetype k = 0; k < result.icRecords.size(); ++k) {
        if (result.icRecords[k].StopName != result.records[k].StopName)
            std::abort();
        for (const std::int16_t fare : result.icRecords[k].columns)
            if (fare != 0 && fare != 150 && fare != 230)
                std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 piece = 1 + data[0] % 17;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const Read whole = readAll(bytes, 1 << 20);
    const Read cut = readAll(bytes, piece);
    if (whole.records != cut.records || whole.lines != cut.lines || whole.error != cut.error)
        std::abort();
    checkAgainstWholeReader(bytes, whole);
    checkTable(bytes, whole);
    if (!whole.failed) {
        const Read again = readAll(write(whole.records), piece);
        if (again.failed || again.records != whole.records)
            std::abort();
    }
    checkTranslations(bytes);
    checkFareRules(bytes);
    checkIcFares(bytes);
    checkFrequencies(bytes);
    // the list reads no translations and no IC fares
    for (const char *file : {"fare_rules.txt", "frequencies.txt", "stops.txt", "stop_times.txt"})
        checkListOf(file, bytes);
    return 0;
}
