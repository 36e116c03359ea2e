/*
 * Turns one stop pattern of a GTFS feed, or a part of it, into a route's fare records,
 * announcements, readings and timetable, all in memory. The entry point checks the request, cuts
 * out the part's stops and runs the steps in a fixed order, names first, because later steps copy
 * the fitted names and readings. The steps share the request, the chosen stops and the result. One
 * that cannot go on refuses, which stores the error and empties the records, and the run ends
 * there; lesser troubles become summary lines. Stop positions and tickets count from 1, list
 * indexes from 0.
 */
#include "gtfs/GtfsRouteImport.h"

#include "gtfs/GtfsHeadsign.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"
#include "sound/TapeFile.h"
#include "sound/StarterWording.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// These two codes go both into the fare records and into the announcement entries, so a stop after
// the first has the same code in both.
constexpr int OrdinaryStopSound = 1;
constexpr int LastStopSound = 3;
// Column numbers count from 1 and lie just past the 60 ticket columns; the code takes 1 off to
// index the record.
constexpr int SoundColumn = 61;
constexpr int DistanceColumn = 62;

// "3-5, 8" for the positions 3, 4, 5 and 8.
QString ranges(const QList<int> &positions)
{
    // Needs rising positions without duplicates, which is how fillFares collects them. For 3, 4,
    // 5, 8 the inner loop stops at index 2 and gives "3-5", then index 3 gives "8". Two neighbours
    // also become a range: 4, 5 gives "4-5".
    QStringList parts;
    for (qsizetype k = 0; k < positions.size();) {
        qsizetype e = k;
        while (e + 1 < positions.size() && positions[e + 1] == positions[e] + 1)
            ++e;
        parts << (e == k ? QString::number(positions[k]) : QStringLiteral("%1-%2").arg(positions[k]).arg(positions[e]));
        k = e + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// Characters of the text that code page 932 cannot hold, each once.
QStringList unmappable(const QString &text)
{
    QStringList found;
    for (qsizetype k = 0; k < text.size();) {
        // A surrogate pair is taken as one character, so it is tested and reported whole rather
        // than as two halves. A high surrogate at the very end of the text is taken alone.
        const qsizetype length = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(k, length);
        if (!Cp932::canEncode(c) && !found.contains(c))
            found << c;
        k += length;
    }
    return found;
}

// Walks the text in the same steps as unmappable, so one reported character becomes one StandIn, a
// surrogate pair included. Characters the code page holds pass through unchanged.
QString replaceUnmappable(const QString &text)
{
    QString out;
    for (qsizetype k = 0; k < text.size();) {
        const qsizetype length = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(k, length);
        out += Cp932::canEncode(c) ? c : QString(GtfsRouteImport::StandIn);
        k += length;
    }
    return out;
}

// Accepts the ASCII digits alone: full-width digits give false, and so does an empty text. The
// greeting uses this to choose the wording after the route number.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Metres between two points on the earth, along the great circle.
double metresBetween(const GtfsStop &a, const GtfsStop &b)
{
    // The haversine formula on a sphere of this radius, in metres. One degree of latitude comes to
    // 6371000 * pi / 180, about 111195 m.
    constexpr double EarthRadius = 6371000.0;
    constexpr double Degree = 3.14159265358979323846 / 180.0;
    const double dLat = (b.latitude - a.latitude) * Degree;
    const double dLon = (b.longitude - a.longitude) * Degree;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(a.latitude * Degree) * std::cos(b.latitude * Degree) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root a little above 1 for points on opposite sides of the earth, and
    // asin would then give NaN.
    return 2 * EarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

// NaN marks a coordinate that is absent. One missing value is enough to leave the stop out of the
// straight-line measurement.
bool hasPlace(const GtfsStop &stop)
{
    return !std::isnan(stop.latitude) && !std::isnan(stop.longitude);
}

} // namespace

// The pattern number in the request is used as an index without a check, so the caller must pass a
// valid one. The part's range, its length and the departure are checked here before a step runs.
GtfsImportResult GtfsRouteImport::run(const GtfsIndex &index, const GtfsImportRequest &request)
{
    GtfsImportResult result;
    // The importer writes straight into this result, which is why a refusal is followed by
    // returning it.
    GtfsRouteImport import(index, request, result);
    const GtfsPattern &pattern = index.patterns[request.pattern];
    // A `to` of 0 means up to the last stop: from 3 with 0 on a pattern of 10 stops gives 3 to 10,
    // a count of 8.
    const int to = request.to == 0 ? static_cast<int>(pattern.stops.size()) : request.to;
    const int count = to - request.from + 1;
    // A single stop has no ride, so from 5 to 5, a count of 1, is refused too. The later steps
    // rely on the part having a first and a different last position.
    if (request.from < 1 || to > pattern.stops.size() || count < 2) {
        import.refuse(import.say(QStringLiteral("the part must run from one position of the pattern to a later one, "
                                                "within 1 to %1"),
                                 QStringLiteral("区間は、停車パターンの 1 から %1 番目のうち、ある停留所からその後の停留所までです"))
                          .arg(pattern.stops.size()));
        return result;
    }
    // Comes after the range check, so splitAdvice works from positions that exist in the pattern.
    if (count > MaxTickets) {
        import.refuse(import.say(QStringLiteral("the part has %1 stops, but a route issues at most %2 tickets; "),
                                 QStringLiteral("区間が %1 停留所ありますが、1 系統の整理券番号は %2 までです。"))
                          .arg(count)
                          .arg(MaxTickets)
                      + splitAdvice(request.from, to, request.overlap, request.japanese));
        return result;
    }
    // A negative departure means that none was chosen. Any other must be one of the repeated
    // trip's departures; for a trip that is not repeated the list is empty, so a chosen departure
    // is always refused. fillTimetable relies on this.
    if (request.departure >= 0 && !pattern.firstTripDepartures.contains(request.departure)) {
        import.refuse(pattern.firstTripDepartures.isEmpty()
                          ? import.say(QStringLiteral("trip %1 leaves once; a departure is chosen only of a trip "
                                                      "that frequencies.txt repeats"),
                                       QStringLiteral("便 %1 の発車は一度だけです"))
                                .arg(QString::fromUtf8(pattern.firstTrip))
                          : import.say(QStringLiteral("trip %1 does not leave at %2: it runs %3"),
                                       QStringLiteral("便 %1 は %2 に発車しません（%3）"))
                                .arg(QString::fromUtf8(pattern.firstTrip), TimetableFile::timeText(request.departure),
                                     import.say(pattern.firstTripFrequencies.english, pattern.firstTripFrequencies.japanese)));
        return result;
    }
    import.m_stops = pattern.stops.mid(request.from - 1, count);
    // Record k belongs to the stop at position k + 1, and its ticket number is that position. The
    // steps below index the records this way, so the size must be set before they run.
    result.records.resize(count);
    for (int k = 0; k < count; ++k)
        result.records[k].TicketNumber = static_cast<std::int16_t>(k + 1);
    // The companion has a record for each stop of the part, not just for those past 60, because
    // setFare indexes both lists by stop. It must be sized before the fares are filled.
    if (count > TicketPositions)
        result.furtherRecords.resize(count);
    if (!index.encodingNote.isEmpty())
        result.summary << index.encodingNote;
    // The first step that returns false has already refused, and the ones after it are skipped.
    // Names come first because the IC fares, the companion and the greeting use what they leave
    // behind.
    if (!import.prepareNames() || !import.fillFares() || !import.fillDistances())
        return result;
    import.fillSteps();
    import.fillIcFares();
    // Copied here, once the main records have their names; without a companion the loop does not
    // run.
    for (qsizetype k = 0; k < result.furtherRecords.size(); ++k) {
        result.furtherRecords[k].StopName = result.records[k].StopName;
        result.furtherRecords[k].TicketNumber = result.records[k].TicketNumber;
    }
    if (!result.furtherRecords.isEmpty())
        result.summary << QStringLiteral("tickets 61 to %1: in the fare file's companion (NNx.hy3), which the colour "
                                         "LCD board shows; the segment board shows tickets 1 to 60")
                              .arg(count);
    import.writeAnnouncements();
    import.fillTimetable();
    // Changes are collected while the names are fitted, so this list can be written only after
    // prepareNames.
    result.summary << (import.m_changes.isEmpty()
                           ? import.say(QStringLiteral("names changed: none"), QStringLiteral("変えた名前: なし"))
                           : import.say(QStringLiteral("names changed: %1"), QStringLiteral("変えた名前: %1"))
                                 .arg(import.m_changes.size()));
    for (const QString &change : import.m_changes)
        result.summary << QStringLiteral("  ") + change;
    if (!import.m_unspokenReadings.isEmpty()) {
        result.summary << import.say(QStringLiteral("readings code page 932 cannot hold, the name spoken instead: %1"),
                                     QStringLiteral("コードページ 932 にない字のある読み（名前のまま読みます）: %1"))
                              .arg(import.m_unspokenReadings.size());
        for (const QString &line : import.m_unspokenReadings)
            result.summary << QStringLiteral("  ") + line;
    }
    return result;
}

// Takes its times from the pattern's first trip. A trip that cannot be held does not refuse the
// import: the timetable stays empty, a note says why, and the rest of the route is kept.
void GtfsRouteImport::fillTimetable()
{
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    // The first second that no longer fits: times count in seconds, and the last one allowed is
    // MaxHour:59:59.
    const int limit = (TimetableFile::MaxHour + 1) * 3600;
    // the pattern holds a repeated trip's times from its earliest departure
    const bool repeated = !pattern.firstTripDepartures.isEmpty();
    // Without a chosen departure a repeated trip starts at its earliest one, which gives a shift
    // of 0.
    const int start = m_request.departure >= 0 ? m_request.departure : repeated ? pattern.firstTripDepartures.first() : 0;
    // With an earliest departure of 6:00 (21600) and a chosen one of 7:30 (27000) the shift is
    // 5400, so a stop at 6:10 is timed 7:40.
    const int shift = repeated ? start - pattern.firstTripDepartures.first() : 0;
    if (repeated)
        m_result.summary << say(QStringLiteral("timetable: trip %1 leaving at %2, of %3%4"),
                                QStringLiteral("時刻表: 便 %1 の %2 発（%3）%4"))
                                .arg(QString::fromUtf8(pattern.firstTrip), TimetableFile::timeText(start),
                                     say(pattern.firstTripFrequencies.english, pattern.firstTripFrequencies.japanese),
                                     pattern.firstTripExact ? QString()
                                                            : say(QStringLiteral("; the times are the intervals of "
                                                                                 "its stop_times from that start, the "
                                                                                 "feed giving no exact times"),
                                                                  QStringLiteral("。フィードは間隔だけを示すので"
                                                                                 "（exact_times 0）、時刻は stop_times "
                                                                                 "の間隔をその発車から数えたものです")));
    QList<TimetableStop> stops;
    for (int k = 0; k < m_stops.size(); ++k) {
        const qsizetype at = m_request.from - 1 + k;
        // `at` is an index into the whole pattern: in a part from position 4 the first stop has k
        // 0 and `at` 3. A list of times that ends early counts as untimed from there on, like a
        // negative departure.
        if (at >= pattern.departures.size() || pattern.departures[at] < 0)
            continue; // a stop the trip does not time is passed on the way
        TimetableStop stop;
        // Positions count the stops of the part, and untimed stops leave gaps: 1, 2, 4 when the
        // third has no time.
        stop.position = static_cast<std::int16_t>(k + 1);
        // A feed's times may go back a little; the timetable's never do.
        stop.arrival = std::max(pattern.arrivals[at] + shift, stops.isEmpty() ? 0 : stops.last().departure);
        // Both times are held to what came before. After a stop left at 28800, a feed arrival of
        // 28790 and departure of 28795 both become 28800.
        stop.departure = std::max(pattern.departures[at] + shift, stop.arrival);
        // One stop past the limit drops the whole timetable, not just the stops from there on.
        if (stop.departure >= limit) {
            m_result.timetableNote = say(QStringLiteral("the first trip runs past %1:59:59, beyond what a timetable holds"),
                                         QStringLiteral("最初の便が時刻表に書ける %1:59:59 を過ぎます"))
                                         .arg(TimetableFile::MaxHour);
            return;
        }
        stops << stop;
    }
    if (stops.size() < 2) {
        m_result.timetableNote = say(QStringLiteral("the first trip times fewer than two stops of the part"),
                                     QStringLiteral("最初の便の時刻がある停留所が、区間に2つ以上ありません"));
        return;
    }
    // Assigned only here, so the returns above leave the list empty, which the file writer takes
    // as no timetable.
    m_result.timetable = stops;
}

// Parts of at most 150 stops from `from` to `to`, each beginning `overlap`
// stops before the one before it ends.
QList<std::pair<int, int>> GtfsRouteImport::splitParts(int from, int to, int overlap)
{
    // From 1 to 200 with an overlap of 10 gives 1 to 150, then 200 - the end - is reached by a
    // second part from 141. The start moves on by MaxTickets minus the overlap, so the overlap
    // must be smaller than MaxTickets or the loop would not end.
    QList<std::pair<int, int>> parts;
    for (int start = from;;) {
        const int end = std::min(start + MaxTickets - 1, to);
        parts.append({start, end});
        if (end == to)
            break;
        start = end + 1 - overlap;
    }
    return parts;
}

QString GtfsRouteImport::splitAdvice(int from, int to, int overlap, bool japanese)
{
    if (japanese) {
        QStringList parts;
        for (const auto &[start, end] : splitParts(from, to, overlap))
            parts << QStringLiteral("%1〜%2 番目").arg(start).arg(end);
        return QStringLiteral("「分け方」で %1 停留所までの区間を選んでください（%2。それぞれ別の系統番号で取り込みます）。"
                              "区間ごとに整理券番号が 1 から始まるので、区間の境をまたいで乗る人の運賃は表示されません。"
                              "「重ねる停留所」（いま %3）で区間どうしが停留所を共有し、運転士は乗る人の少ない停留所で系統を切り替えられます。")
            .arg(QString::number(MaxTickets), parts.join(QStringLiteral("、")), QString::number(overlap));
    }
    QStringList parts;
    for (const auto &[start, end] : splitParts(from, to, overlap))
        parts << QStringLiteral("--from %1 --to %2").arg(start).arg(end);
    // The sentence names the last part separately. It needs at least two parts, which a stretch of
    // more than MaxTickets stops always gives.
    const QString last = parts.takeLast();
    return QStringLiteral("import it in parts of at most %1 stops, for example %2 and %3 (each its own route number); "
                          "each part numbers its tickets from 1, so a passenger riding across the change from one part "
                          "to the next has no fare on the board: --overlap N lets the parts share N stops (now %4), "
                          "for the driver to change route where few ride across")
        .arg(QString::number(MaxTickets), parts.join(QStringLiteral(", ")), last, QString::number(overlap));
}

// Only records the refusal; stopping is up to the caller, which returns false or the result right
// after. Summary lines gathered so far are kept.
GtfsImportResult::Outcome GtfsRouteImport::refuse(const QString &text)
{
    m_result.outcome = GtfsImportResult::Outcome::Refused;
    m_result.error = text;
    m_result.records.clear();
    m_result.announcements.clear();
    return m_result.outcome;
}

// Takes a position within the part, counted from 1, so the number shown is also the ticket issued
// there. It works only once the part's stops are set.
QString GtfsRouteImport::stopLabel(int position) const
{
    const GtfsStop &stop = m_index.stops[m_stops[position - 1]];
    return QStringLiteral("%1 %2 (%3)").arg(QString::number(position), stop.name, QString::fromUtf8(stop.id));
}

// Line breaks would split the announcement line and show as dots on the
// strip; a double quote would end the announcement's quoted text early; a NUL
// has no place in a name and would cut it short wherever a text ends at one.
QString GtfsRouteImport::cleaned(const QString &text, bool forSpeech) const
{
    QString out = text;
    // NULs are taken out before the trim: a blank followed by a NUL at the end of a name would
    // otherwise stay.
    out.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ').remove(QChar(u'\0'));
    // blanks around a name would show as empty cells of the strip
    out = out.trimmed();
    // Only speech text needs this. A shown name keeps its plain double quote, so whoever later
    // speaks a fitted name has to replace the quote then.
    if (forSpeech)
        out.replace(u'"', u'\u201D');
    return out;
}

// Equal texts add nothing, and the same change is listed once, as when a loop calls at one stop
// twice.
void GtfsRouteImport::noteChange(const QString &what, const QString &from, const QString &to)
{
    QString shown = from;
    // A NUL is shown as the two characters \0, so the report makes visible what was removed.
    shown.replace(QChar(u'\0'), QStringLiteral("\\0"));
    const QString change = QStringLiteral("%1: \"%2\" -> \"%3\"").arg(what, shown, to);
    if (from != to && !m_changes.contains(change))
        m_changes << change;
}

// Cleans the text, checks it against code page 932 and its length, and changes it in place on
// success. On a refusal the text stays as it came, and the caller must stop.
bool GtfsRouteImport::fitName(const QString &what, QString &text, bool forSpeech)
{
    QString cleaned = this->cleaned(text, forSpeech);
    const QStringList missing = unmappable(cleaned);
    if (!missing.isEmpty()) {
        // By default a character the code page lacks stops the import, so a shown name is not
        // altered in this way unless the request asks for it.
        if (!m_request.replaceUnmappable) {
            refuse(say(QStringLiteral("%1 \"%2\" has %3, which code page 932 cannot hold; change the name in the feed, "
                                      "or give --replace-unmappable to write %4 in its place"),
                       QStringLiteral("%1「%2」にコードページ 932 にない字 %3 があります。フィードで名前を直してください"
                                      "（コマンドラインでは --replace-unmappable で %4 に置き換えられます）"))
                       .arg(what, text, missing.join(QStringLiteral(" ")), QString(StandIn)));
            return false;
        }
        cleaned = replaceUnmappable(cleaned);
    }
    // Measured in encoded bytes, not characters: a kanji takes two bytes in code page 932, so
    // 40000 of them make 80000 and are refused. The limit is what a 16-bit length can count.
    if (Cp932::encode(cleaned).size() > std::numeric_limits<std::uint16_t>::max()) {
        refuse(QStringLiteral("%1 is longer than 65535 bytes").arg(what));
        return false;
    }
    // Must come before the assignment, while the old text is still there to compare.
    noteChange(what, text, cleaned);
    text = cleaned;
    return true;
}

// A reading only feeds speech: one that code page 932 cannot carry gives way
// to the name, which has been fitted already.
bool GtfsRouteImport::fitReading(const QString &id, const QString &name, QString &reading)
{
    const QString what = say(QStringLiteral("the reading of stop %1"), QStringLiteral("停留所 %1 の読み")).arg(id);
    const QString fitted = cleaned(reading, true);
    const QStringList missing = unmappable(fitted);
    if (missing.isEmpty()) {
        noteChange(what, reading, fitted);
        reading = fitted;
    } else {
        // Kept apart from the changed names, so that run can list these under a heading of their
        // own. The option to replace characters has no effect on readings.
        m_unspokenReadings << QStringLiteral("%1 \"%2\" has %3").arg(what, reading, missing.join(QStringLiteral(" ")));
        // The name was fitted for showing, so it may still hold a double quote, which has to go
        // before it is spoken.
        reading = QString(name).replace(u'"', u'\u201D');
    }
    if (Cp932::encode(reading).size() > std::numeric_limits<std::uint16_t>::max()) {
        refuse(QStringLiteral("%1 is longer than 65535 bytes").arg(what));
        return false;
    }
    return true;
}

// Leaves m_names and m_readings with one entry per stop, in the order of the part; later steps
// index them together with the records. A single text that cannot be fitted ends the import.
bool GtfsRouteImport::prepareNames()
{
    for (qsizetype k = 0; k < m_stops.size(); ++k) {
        const GtfsStop &stop = m_index.stops[m_stops[k]];
        // from the name as written, so that blanks dropped around it are listed as a change
        QString name = stop.givenName.isEmpty() ? stop.name : stop.givenName;
        QString reading = m_index.reading(m_stops[k]);
        const QString id = QString::fromUtf8(stop.id);
        if (!fitName(say(QStringLiteral("the name of stop %1"), QStringLiteral("停留所 %1 の名前")).arg(id), name, false))
            return false;
        // without a reading of its own the name is spoken, as it was fitted
        if (reading == stop.name)
            reading = QString(name).replace(u'"', u'\u201D');
        else if (!fitReading(id, name, reading))
            return false;
        m_names << name;
        m_readings << reading;
        // Only a reading that differs from the name needs a row in the reading table. A name with
        // a double quote gets one even without a reading of its own, because its spoken form has
        // the curly quote.
        if (reading != name)
            m_result.readings.append({name, reading});
        // Filed under the fitted name, the same text that goes into the stop's record.
        if (const StopTranslations::Names other = m_index.names(m_stops[k]); other != StopTranslations::Names{})
            m_result.otherNames.append({name, other});
        m_result.records[k].StopName = Cp932::encode(name);
    }
    return true;
}

// Fills the triangle of fares: the row is the stop j where a passenger gets off, the column the
// ticket i taken at boarding. The outer loop must run forward over j, because the ride rule looks
// at what the same ticket cost at earlier stops.
bool GtfsRouteImport::fillFares()
{
    const int route = m_index.patterns[m_request.pattern].route;
    const int count = static_cast<int>(m_stops.size());
    QSet<int> rulesUsed;
    QStringList missingLines;
    int missingCells = 0;
    QList<ConflictSeen> conflicts;
    QHash<int, int> conflictByRule; // its first rule -> index in conflicts
    // for the ride rule: the fare each boarding stop's ride has reached, and
    // the price each conflict took on it (by the conflict's first rule)
    std::vector<std::optional<qint64>> rideFare(static_cast<size_t>(count));
    std::vector<QHash<int, qint64>> visited(static_cast<size_t>(count));
    for (int j = 1; j <= count; ++j) {
        QList<int> missing;
        const QByteArray &to = m_index.stops[m_stops[j - 1]].zone;
        // i runs up to j itself, so the ticket issued at the stop also gets a fare there if a rule
        // gives one.
        for (int i = 1; i <= j; ++i) {
            const QByteArray &from = m_index.stops[m_stops[i - 1]].zone;
            const QList<FareRuleIndex::Fare> prices = m_index.fares.prices(route, from, to);
            if (prices.isEmpty()) {
                // A cell without a price keeps its 0. It is listed only for a ride to a later
                // stop, not for a ticket at its own stop.
                if (i < j)
                    missing << i;
                continue;
            }
            std::optional<qint64> &ride = rideFare[static_cast<size_t>(i - 1)];
            QHash<int, qint64> &seenOnRide = visited[static_cast<size_t>(i - 1)];
            // The rule of the first price stands for the whole conflict: it is the key here, in
            // conflictByRule and in noteConflicts.
            const int conflict = prices.first().rule;
            const std::optional<qint64> earlier =
                seenOnRide.contains(conflict) ? std::optional<qint64>(seenOnRide.value(conflict)) : std::nullopt;
            // The choice may depend on the price this ticket has reached and on the price this
            // conflict gave it before. If ticket 2 came to 200 at stop 3, 200 is passed at stop 4.
            // At its own stop neither is passed.
            const FareRuleIndex::Fare fare =
                FareConflict::choose(prices, m_request.conflicts, i < j ? ride : std::nullopt, i < j ? earlier : std::nullopt);
            // Checked before the fare is narrowed to 16 bits, where a larger price would turn into
            // a different number.
            if (fare.price > MaxCellValue) {
                refuse(say(QStringLiteral("fare %1 of %2 yen, from %3 to %4, is above %5, the most a fare cell holds"),
                           QStringLiteral("%3 から %4 までの運賃 %1（%2 円）が、運賃の欄に入る %5 を超えます"))
                           .arg(QString::fromUtf8(fare.fareId), QString::number(fare.price), stopLabel(i), stopLabel(j),
                                QString::number(MaxCellValue)));
                return false;
            }
            // A price without a conflict also moves the ride on, since a later conflict is judged
            // against it. The price at the ticket's own stop is left out of this history.
            if (i < j) {
                ride = fare.price;
                if (prices.size() > 1)
                    seenOnRide.insert(conflict, fare.price);
            }
            if (prices.size() > 1) {
                auto seen = conflictByRule.constFind(prices.first().rule);
                // The first cell that meets a conflict opens its entry, and later cells with the
                // same rule are added to it, so the summary groups them.
                if (seen == conflictByRule.constEnd()) {
                    seen = conflictByRule.insert(prices.first().rule, static_cast<int>(conflicts.size()));
                    conflicts << ConflictSeen{prices, {}};
                }
                conflicts[*seen].cells << say(QStringLiteral("ticket %1 at %2: %3"), QStringLiteral("整理券 %1、%2: %3")).arg(QString::number(i), stopLabel(j),
                                                                                    QString::number(fare.price));
            }
            rulesUsed.insert(fare.rule);
            setFare(j, i, static_cast<std::int16_t>(fare.price));
        }
        // Tickets 1, 2, 3 and 5 missing at one stop add 4 to the count and one line ending in
        // "1-3, 5".
        if (!missing.isEmpty()) {
            missingCells += static_cast<int>(missing.size());
            missingLines << say(QStringLiteral("  at %1: tickets %2"), QStringLiteral("  %1: 整理券 %2")).arg(stopLabel(j), ranges(missing));
        }
    }
    if (!m_index.hasFares)
        m_result.summary << say(QStringLiteral("the feed gives no fares: fare_attributes.txt is missing or empty"),
                                QStringLiteral("フィードに運賃がありません（fare_attributes.txt がないか空です）"));
    if (m_index.faresWithoutRules)
        m_result.summary << say(QStringLiteral("fares without rules (fare_rules.txt has none): "),
                                QStringLiteral("規則のない運賃（fare_rules.txt に行がありません）: "))
                                + say(m_index.ruleOfRoute.value(route).english, m_index.ruleOfRoute.value(route).japanese);
    else
        m_result.summary << say(QStringLiteral("fare rules used: %1 of %2"), QStringLiteral("使った運賃の規則: %2 のうち %1"))
                                .arg(rulesUsed.size())
                                .arg(m_index.fareRuleRows);
    if (m_index.containsRules > 0)
        m_result.summary << say(QStringLiteral("fare rules by contains_id, not applied: %1"),
                                QStringLiteral("contains_id による規則（使いません）: %1"))
                                .arg(m_index.containsRules);
    if (m_index.unknownFareRules > 0)
        m_result.summary << say(QStringLiteral("fare rules naming a fare or route the feed lacks, skipped: %1"),
                                QStringLiteral("フィードにない運賃か系統を指す規則（飛ばしました）: %1"))
                                .arg(m_index.unknownFareRules);
    noteConflicts(conflicts);
    if (missingCells == 0) {
        m_result.summary << say(QStringLiteral("cells without a fare rule: none"), QStringLiteral("運賃の規則のない欄: なし"));
    } else {
        m_result.summary << say(QStringLiteral("cells without a fare rule (left 0): %1"),
                                QStringLiteral("運賃の規則のない欄（0 のまま）: %1"))
                                .arg(missingCells);
        m_result.summary << missingLines;
    }
    // Missing fares and conflicts are reported, not refused; the one refusal here is a price too
    // large for a cell.
    return true;
}

// Gives the stop's own id first and then its station's, so a fare filed under either can be looked
// up. A negative parent means there is no station.
QList<QByteArray> GtfsRouteImport::stopAndStation(int position) const
{
    const GtfsStop &stop = m_index.stops[m_stops[position - 1]];
    QList<QByteArray> ids{stop.id};
    if (stop.parent >= 0)
        ids << m_index.stops[stop.parent].id;
    return ids;
}

// An extra that does not refuse the import: troubles end up in the summary, and without usable IC
// fares the route goes on with its ordinary ones.
void GtfsRouteImport::fillIcFares()
{
    const GtfsIcFares &fares = m_index.icFares;
    if (!fares.problem().isEmpty())
        m_result.summary << say(QStringLiteral("IC fares left out: %1"), QStringLiteral("IC運賃は使いません: %1"))
                                .arg(fares.problem());
    if (fares.isEmpty())
        return;
    const int count = static_cast<int>(m_stops.size());
    QList<FareRecord> ic(count);
    int cells = 0, tooHigh = 0;
    for (int j = 1; j <= count; ++j) {
        // IC fares have no companion list, so tickets past TicketPositions are left out: at stop
        // 75 the loop ends at ticket 60. Going further would run into the sound and distance
        // columns.
        for (int i = 1; i <= std::min(j, TicketPositions); ++i) {
            const std::optional<qint64> fare = fares.fare(stopAndStation(i), stopAndStation(j));
            if (!fare)
                continue;
            // Unlike an ordinary fare, one too high for the cell is counted and left 0 rather than
            // stopping the import.
            if (*fare > MaxCellValue) {
                ++tooHigh;
                continue;
            }
            ic[j - 1].columns[i - 1] = static_cast<std::int16_t>(*fare);
            ++cells;
        }
    }
    // The result's list then stays empty, and the file writer adds no IC file to its group.
    if (cells == 0)
        return;
    // Names and ticket numbers are taken from the main records, so prepareNames must have run
    // before.
    for (int k = 0; k < count; ++k) {
        ic[k].StopName = m_result.records[k].StopName;
        ic[k].TicketNumber = m_result.records[k].TicketNumber;
    }
    m_result.icRecords = ic;
    QString line = say(QStringLiteral("IC fares (a fare medium of type 2 in fare_media.txt): %1 cells, for NNic.hy3"),
                       QStringLiteral("IC運賃（fare_media.txt の種類 2 の媒体）: %1 欄、NNic.hy3 へ"))
                       .arg(cells);
    if (tooHigh > 0)
        line += say(QStringLiteral("; %1 above 32767 yen left 0"), QStringLiteral("。32767 円を超える %1 欄は 0"))
                    .arg(tooHigh);
    if (fares.skippedRules() > 0)
        line += say(QStringLiteral("; %1 rules by network or time frame not applied"),
                    QStringLiteral("。ネットワークや時間帯による規則 %1 件は使いません"))
                    .arg(fares.skippedRules());
    m_result.summary << line;
}

// Ticket 60 at stop 70 goes to records[69], column index 59; ticket 61 goes to furtherRecords[69],
// column index 0. The companion must already be sized when a ticket above 60 comes in.
void GtfsRouteImport::setFare(int stop, int ticket, std::int16_t fare)
{
    // The fare file's columns beyond 60 hold the stepping sound and the
    // distance: the further tickets go to the companion.
    if (ticket <= TicketPositions)
        m_result.records[stop - 1].columns[ticket - 1] = fare;
    else
        m_result.furtherRecords[stop - 1].columns[ticket - TicketPositions - 1] = fare;
}

void GtfsRouteImport::noteConflicts(const QList<ConflictSeen> &conflicts)
{
    if (conflicts.isEmpty()) {
        m_result.summary << say(QStringLiteral("fare conflicts: none"), QStringLiteral("運賃の重なり: なし"));
        return;
    }
    // Limits the cells listed under each conflict: with 14 cells the first ten are shown, followed
    // by "... and 4 more".
    constexpr int ListedCells = 10;
    // a conflict is of the rules' zones, which a less specific rule leaves empty
    QHash<int, FareRuleIndex::Conflict> byRule;
    // The cells collected by fillFares hold prices but no zones. These are found again through the
    // first price's rule, so both lists must put the same rule first.
    for (const FareRuleIndex::Conflict &c : m_index.fares.conflicts())
        byRule.insert(c.prices.first().rule, c);
    const auto zone = [](const QByteArray &id) { return id.isEmpty() ? QStringLiteral("(any)") : QString::fromUtf8(id); };
    m_result.summary << say(QStringLiteral("fare conflicts (one zone pair, more than one price; chosen by --conflicts %1): %2"),
                            QStringLiteral("運賃の重なり（同じ区域の組に複数の運賃。%1 の決め方で選びました）: %2"))
                            .arg(FareConflict::name(m_request.conflicts))
                            .arg(conflicts.size());
    for (const ConflictSeen &c : conflicts) {
        const FareRuleIndex::Conflict &rules = byRule[c.prices.first().rule];
        m_result.summary << say(QStringLiteral("  %1 -> %2: %3; cells affected: %4"), QStringLiteral("  %1 → %2: %3、該当する欄: %4"))
                                .arg(zone(rules.origin), zone(rules.destination), FareConflict::describe(c.prices))
                                .arg(c.cells.size());
        for (qsizetype k = 0; k < c.cells.size() && k < ListedCells; ++k)
            m_result.summary << QStringLiteral("    ") + c.cells[k];
        if (c.cells.size() > ListedCells)
            m_result.summary << say(QStringLiteral("    ... and %1 more"), QStringLiteral("    …ほか %1"))
                                    .arg(c.cells.size() - ListedCells);
    }
}

// Counts without running an import, over the whole pattern rather than a part. The pairs are those
// fillFares looks up, a stop with itself included: 4 stops make 10 lookups.
int GtfsRouteImport::conflictingCells(const GtfsIndex &index, int pattern)
{
    const GtfsPattern &p = index.patterns[pattern];
    int cells = 0;
    for (qsizetype j = 0; j < p.stops.size(); ++j) {
        for (qsizetype i = 0; i <= j; ++i) {
            if (index.fares.prices(p.route, index.stops[p.stops[i]].zone, index.stops[p.stops[j]].zone).size() > 1)
                ++cells;
        }
    }
    return cells;
}

// The sound column lies beyond the ticket columns, so this does not touch a fare. The last stop of
// the part gets the last-stop code even where the pattern goes on.
void GtfsRouteImport::fillSteps()
{
    for (qsizetype k = 0; k < m_result.records.size(); ++k)
        m_result.records[k].columns[SoundColumn - 1] = k + 1 == m_result.records.size() ? LastStopSound : OrdinaryStopSound;
}

bool GtfsRouteImport::fillDistances()
{
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    const QList<double> distances = pattern.distances.mid(m_request.from - 1, m_stops.size());
    // Distances are counted from the part's first stop. If that stop has none there is nothing to
    // count from, so the column is left alone for the whole part and the import goes on.
    if (distances.isEmpty() || std::isnan(distances.first()))
        return true;
    // The unit is judged on the whole pattern, not the part, so two parts of one pattern come out
    // in the same unit.
    const double metres = metresPerUnit(pattern.distances);
    for (qsizetype k = 0; k < distances.size(); ++k) {
        if (std::isnan(distances[k]))
            continue;
        // from the part's first stop, in units of 100 m
        const double units = std::round((distances[k] - distances.first()) * metres / 100.0);
        // With kilometres, 12.34 at a stop and 10 at the part's first give 2.34 * 1000 / 100 =
        // 23.4, rounded to 23. A distance that falls back behind the first stop turns negative and
        // is refused. The check is made on the double, before it is narrowed to 16 bits.
        if (units < 0 || units > MaxCellValue) {
            refuse(say(QStringLiteral("shape_dist_traveled of trip %1 at %2 gives %3 x 100 m, outside 0 to %4"),
                       QStringLiteral("便 %1 の %2 での shape_dist_traveled が 100 m 単位で %3 になり、0 から %4 の外です"))
                       .arg(QString::fromUtf8(pattern.firstTrip), stopLabel(static_cast<int>(k + 1)),
                            QString::number(units), QString::number(MaxCellValue)));
            return false;
        }
        m_result.records[k].columns[DistanceColumn - 1] = static_cast<std::int16_t>(units);
    }
    return true;
}

// Feeds give shape_dist_traveled in metres or in kilometres and do not say
// which. A road is never much shorter than the straight line between its
// stops, so a trip whose extent is a few thousandths of that line counts in
// kilometres.
double GtfsRouteImport::metresPerUnit(const QList<double> &distances)
{
    using Unit = GtfsImportRequest::DistanceUnit;
    const QString read = say(QStringLiteral("distances: shape_dist_traveled read as "),
                             QStringLiteral("距離: shape_dist_traveled の単位を "));
    const QString metres = say(QStringLiteral("metres"), QStringLiteral("メートル"));
    const QString kilometres = say(QStringLiteral("kilometres"), QStringLiteral("キロメートル"));
    // A unit given in the request settles the matter, and nothing is measured.
    if (m_request.distanceUnit != Unit::Detect) {
        const bool km = m_request.distanceUnit == Unit::Kilometres;
        m_result.summary << read + (km ? kilometres : metres) + say(QStringLiteral(" (--distance-unit)"), QStringLiteral("としました"));
        return km ? 1000.0 : 1.0;
    }
    const QList<int> &stops = m_index.patterns[m_request.pattern].stops;
    qsizetype first = -1;
    qsizetype last = -1;
    // Finds the first and last stops with a distance; both indexes stay -1 if there is none, and
    // the loop below then does not start.
    for (qsizetype k = 0; k < distances.size(); ++k) {
        if (!std::isnan(distances[k])) {
            first = first < 0 ? k : first;
            last = k;
        }
    }
    double line = 0;
    const GtfsStop *previous = nullptr;
    // Measures the straight lines over the same stretch that the distances cover. A stop without
    // coordinates is bridged: the line then runs from the last placed stop to the next one.
    for (qsizetype k = first; k >= 0 && k <= last; ++k) {
        const GtfsStop &stop = m_index.stops[stops[k]];
        if (!hasPlace(stop))
            continue;
        if (previous)
            line += metresBetween(*previous, stop);
        previous = &stop;
    }
    const double extent = last > first ? distances[last] - distances[first] : 0;
    // Covers stops without usable coordinates and distances that do not grow. It also keeps the
    // division below from a zero line.
    if (line < 1 || extent <= 0) {
        m_result.summary << read + say(QStringLiteral("metres (the stops' coordinates cannot tell; "
                                                      "give --distance-unit km for kilometres)"),
                                       QStringLiteral("メートルとしました（停留所の位置からは決められません）"));
        return 1.0;
    }
    // For stops 10 km apart along straight lines and a road of 12 km, kilometres give 12 / 10000 =
    // 0.0012 and metres give 12000 / 10000 = 1.2. The limit lies well between the two.
    const bool km = extent / line < 0.03;
    m_result.summary << read + (km ? kilometres : metres)
                            + say(QStringLiteral(" (it runs to %1 along the trip, whose stops lie %2 km apart in straight lines)"),
                                  QStringLiteral("としました（便の終わりで %1、停留所を結ぶ直線では %2 km）"))
                                  .arg(QString::number(extent, 'g', 6), QString::number(line / 1000.0, 'f', 2));
    return km ? 1000.0 : 1.0;
}

void GtfsRouteImport::writeAnnouncements()
{
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    const GtfsRoute &route = m_index.routes[pattern.route];
    QString number;
    // Digits alone get the counter: "12" becomes "12番、" while "A1" becomes "A1、". Without a short
    // name, or with one the announcement file cannot hold, the greeting goes without a number.
    if (!route.shortName.isEmpty() && TapeFile::canHold(route.shortName))
        number = route.shortName + (allDigits(route.shortName) ? QStringLiteral("番、") : QStringLiteral("、"));
    // Compares the stops of the part, not of the pattern, so part of a loop line that ends
    // elsewhere gets the ordinary greeting with a destination.
    const bool loop = m_stops.first() == m_stops.last();
    QString opening;
    if (loop) {
        opening = StarterWording::loopOpening(number);
    } else {
        const GtfsHeadsign sign = spokenHeadsign();
        opening = StarterWording::opening(number, sign.destination, sign.via);
    }
    // The greeting belongs to the first stop, so the loop below starts with the second: 4 stops
    // give 4 entries, the greeting and three next stops.
    QList<TapeEntry> entries{{opening, 0, 0}};
    // The stops by their names, as the board shows them: the reading table
    // written beside the route says how each is spoken, and keeps saying it
    // when the announcement file is kept or written by hand.
    for (qsizetype k = 1; k < m_names.size(); ++k) {
        const bool last = k + 1 == m_names.size();
        // The names were fitted for showing and may still hold a double quote, which would end the
        // quoted text early.
        const QString name = QString(m_names[k]).replace(u'"', u'\u201D');
        entries.append({StarterWording::nextStop(name, last), 1,
                        static_cast<std::int16_t>(last ? LastStopSound : OrdinaryStopSound)});
    }
    m_result.announcements = TapeFile::encode(entries);
}

// Where the greeting says the bus goes, as spoken: the headsign's
// destination and via note, in the sign's reading where the feed gives one,
// else the last stop.
GtfsHeadsign GtfsRouteImport::spokenHeadsign() const
{
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    // The fallback for the cases below. It needs the readings that prepareNames collected.
    const GtfsHeadsign lastStop{m_readings.last(), {}};
    // the headsign only for the whole pattern: a part ends elsewhere
    const bool whole = m_request.from == 1 && m_stops.size() == pattern.stops.size();
    const std::optional<GtfsHeadsign> sign = whole ? GtfsHeadsign::parse(pattern.headsign) : std::nullopt;
    if (!sign)
        return lastStop;
    // A reading given for the headsign itself wins over one filed for the same text in general;
    // with neither, the reading is empty.
    const QString reading =
        m_index.readingOfHeadsign.value(pattern.headsign, m_index.readingOfText.value(pattern.headsign));
    std::optional<GtfsHeadsign> spoken = reading.isEmpty() ? std::nullopt : GtfsHeadsign::parse(reading);
    // a reading of another shape than the sign cannot be trusted to split the same way
    if (!spoken || spoken->via.isEmpty() != sign->via.isEmpty()) {
        // A destination equal to the last stop's fitted name takes that stop's reading; another
        // one takes the reading filed for its text, or is spoken as written. The via note is used
        // as the sign has it.
        const bool atLastStop = sign->destination == m_names.last();
        spoken = GtfsHeadsign{atLastStop ? m_readings.last() : m_index.readingOfText.value(sign->destination, sign->destination),
                              sign->via};
    }
    // a headsign the file cannot carry gives way to the last stop, whose reading has been checked
    if (!TapeFile::canHold(spoken->destination) || !TapeFile::canHold(spoken->via))
        return lastStop;
    return *spoken;
}
