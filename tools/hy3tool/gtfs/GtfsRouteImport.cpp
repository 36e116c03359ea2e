/*
 * Turns part of one stop pattern into fare records, an announcement file and a summary. run()
 * checks the part, takes its stop indexes and sizes the records, then fills in names, fares and
 * distances, each of which can refuse and end the run. Sounds and announcements follow once
 * nothing can refuse any more, and the announcements speak the readings prepared along with the
 * names. All steps write into the one result the caller gets back.
 */
#include "tools/hy3tool/gtfs/GtfsRouteImport.h"

#include "platform/Cp932.h"
#include "sound/TapeFile.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace {

constexpr int OrdinaryStopSound = 1;
constexpr int LastStopSound = 3;
// Both columns count from 1, as ticket positions do, so the code subtracts 1 to index a record's
// columns.
constexpr int SoundColumn = 61;
constexpr int DistanceColumn = 62;

// "3-5, 8" for the positions 3, 4, 5 and 8.
QString ranges(const QList<int> &positions)
{
    // Each run grows while the next position is exactly one higher, so runs are found only in
    // ascending input. For 3, 4, 5, 8 the first run ends at index 2 and gives "3-5", and the next
    // starts at index 3. An empty list gives an empty string.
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
        // A high surrogate is taken together with the unit after it, so a character stored in two
        // units is tested whole. One at the very end of the text counts alone.
        const qsizetype length = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(k, length);
        if (!Cp932::canEncode(c) && !found.contains(c))
            found << c;
        k += length;
    }
    return found;
}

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

// Only ASCII 0 to 9 count, unlike QChar::isDigit(), which also takes full-width digits. Empty text
// is not a number.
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

} // namespace

// request.pattern is used as an index without a check, so the caller must pass one that exists in
// index.patterns.
GtfsImportResult GtfsRouteImport::run(const GtfsIndex &index, const GtfsImportRequest &request)
{
    GtfsImportResult result;
    GtfsRouteImport import(index, request, result);
    const GtfsPattern &pattern = index.patterns[request.pattern];
    // Positions count from 1, and a to of 0 stands for the last stop. In a pattern of 40 stops,
    // from 11 with to 0 gives a count of 30.
    const int to = request.to == 0 ? static_cast<int>(pattern.stops.size()) : request.to;
    const int count = to - request.from + 1;
    if (request.from < 1 || to > pattern.stops.size() || count < 2) {
        import.refuse(QStringLiteral("the part must run from one position of the pattern to a later one, within 1 to %1")
                          .arg(pattern.stops.size()));
        return result;
    }
    if (count > TicketPositions) {
        // The two suggested parts share the stop at half, where one ends and the next begins. The
        // second may still be too long, and is then refused in the same way.
        const int half = request.from + TicketPositions - 1;
        import.refuse(QStringLiteral("the part has %1 stops, but the board shows %2 ticket positions; import it in parts of "
                                     "at most %2 stops, for example --from %3 --to %4 and --from %4 --to %5 "
                                     "(each its own route number)")
                          .arg(count)
                          .arg(TicketPositions)
                          .arg(request.from)
                          .arg(half)
                          .arg(to));
        return result;
    }
    import.m_stops = pattern.stops.mid(request.from - 1, count);
    // Sized before the steps run, because they write to the records by index. Ticket numbers start
    // at 1 in each part, wherever in the pattern it begins.
    result.records.resize(count);
    for (int k = 0; k < count; ++k)
        result.records[k].TicketNumber = static_cast<std::int16_t>(k + 1);
    // The || stops at the first refusal, so a later step cannot overwrite its error or fill
    // records that were just emptied.
    if (!import.prepareNames() || !import.fillFares() || !import.fillDistances())
        return result;
    import.fillSteps();
    import.writeAnnouncements();
    result.summary << (import.m_changes.isEmpty() ? QStringLiteral("names changed: none")
                                                  : QStringLiteral("names changed: %1").arg(import.m_changes.size()));
    for (const QString &change : import.m_changes)
        result.summary << QStringLiteral("  ") + change;
    return result;
}

// Empties what would make up the files, so no half-made import is returned. Summary lines and
// readings gathered before the refusal stay in the result.
GtfsImportResult::Outcome GtfsRouteImport::refuse(const QString &text)
{
    m_result.outcome = GtfsImportResult::Outcome::Refused;
    m_result.error = text;
    m_result.records.clear();
    m_result.announcements.clear();
    return m_result.outcome;
}

// The position counts within the part, not the pattern: in a part from stop 11, position 1 is the
// pattern's 11th stop.
QString GtfsRouteImport::stopLabel(int position) const
{
    const GtfsStop &stop = m_index.stops[m_stops[position - 1]];
    return QStringLiteral("%1 %2 (%3)").arg(QString::number(position), stop.name, QString::fromUtf8(stop.id));
}

// Line breaks would split the announcement line and show as dots on the
// strip; a double quote would end the announcement's quoted text early.
bool GtfsRouteImport::fitName(const QString &what, QString &text, bool forSpeech)
{
    // Works on a copy, so the messages below can still quote the original text, and a refusal
    // leaves the caller's text as it was.
    QString cleaned = text;
    cleaned.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
    if (forSpeech)
        cleaned.replace(u'"', u'\u201D');
    const QStringList missing = unmappable(cleaned);
    if (!missing.isEmpty()) {
        if (!m_request.replaceUnmappable) {
            refuse(QStringLiteral("%1 \"%2\" has %3, which code page 932 cannot hold; change the name in the feed, "
                                  "or give --replace-unmappable to write %4 in its place")
                       .arg(what, text, missing.join(QStringLiteral(" ")), QString(StandIn)));
            return false;
        }
        cleaned = replaceUnmappable(cleaned);
    }
    // The limit is on encoded bytes, not characters: at two bytes each, 32767 characters still fit
    // and 32768 do not.
    if (Cp932::encode(cleaned).size() > std::numeric_limits<std::uint16_t>::max()) {
        refuse(QStringLiteral("%1 is longer than 65535 bytes").arg(what));
        return false;
    }
    // The line names the stop by its id, so a stop the part passes twice lists its change once.
    const QString change = QStringLiteral("%1: \"%2\" -> \"%3\"").arg(what, text, cleaned);
    if (cleaned != text && !m_changes.contains(change))
        m_changes << change;
    text = cleaned;
    return true;
}

bool GtfsRouteImport::prepareNames()
{
    for (qsizetype k = 0; k < m_stops.size(); ++k) {
        const GtfsStop &stop = m_index.stops[m_stops[k]];
        QString name = stop.name;
        QString reading = m_index.reading(m_stops[k]);
        const QString id = QString::fromUtf8(stop.id);
        if (!fitName(QStringLiteral("the name of stop %1").arg(id), name, false))
            return false;
        // without a reading of its own the name is spoken, as it was fitted
        if (reading == stop.name)
            reading = QString(name).replace(u'"', u'\u201D');
        else if (!fitName(QStringLiteral("the reading of stop %1").arg(id), reading, true))
            return false;
        // Names, readings and records stay in step, one entry for each stop, so index k means the
        // same stop in all three.
        m_names << name;
        m_readings << reading;
        // Only names spoken differently from how they are written are listed. A stop passed twice
        // gives its pair twice.
        if (reading != name)
            m_result.readings.append({name, reading});
        m_result.records[k].StopName = Cp932::encode(name);
    }
    return true;
}

// Fills a triangle: the record of stop j takes in column i the fare from stop i to stop j. For j =
// 3 that is columns 1 to 3; the columns after the stop's own are not touched here.
bool GtfsRouteImport::fillFares()
{
    const int route = m_index.patterns[m_request.pattern].route;
    const int count = static_cast<int>(m_stops.size());
    QSet<int> rulesUsed;
    QStringList missingLines;
    int missingCells = 0;
    for (int j = 1; j <= count; ++j) {
        QList<int> missing;
        const QByteArray &to = m_index.stops[m_stops[j - 1]].zone;
        for (int i = 1; i <= j; ++i) {
            const QByteArray &from = m_index.stops[m_stops[i - 1]].zone;
            const FareRuleIndex::Fare fare = m_index.fares.find(route, from, to);
            if (fare.fareId.isEmpty()) {
                // The fare from a stop to itself is not reported when no rule gives one, though
                // its cell is filled when a rule does.
                if (i < j)
                    missing << i;
                continue;
            }
            // Checked before the cast to 16 bits below, which could turn a price past 32767 into a
            // different fare.
            if (fare.price > MaxCellValue) {
                refuse(QStringLiteral("fare %1 of %2 yen, from %3 to %4, is above %5, the most a fare cell holds")
                           .arg(QString::fromUtf8(fare.fareId), QString::number(fare.price), stopLabel(i), stopLabel(j),
                                QString::number(MaxCellValue)));
                return false;
            }
            // A rule that prices many cells counts once, so the summary compares distinct rules
            // with rows of the file.
            rulesUsed.insert(fare.rule);
            m_result.records[j - 1].columns[i - 1] = static_cast<std::int16_t>(fare.price);
        }
        // A gap does not refuse the import: it is gathered here under the stop where the ride
        // ends, and shown in the summary.
        if (!missing.isEmpty()) {
            missingCells += static_cast<int>(missing.size());
            missingLines << QStringLiteral("  at %1: tickets %2").arg(stopLabel(j), ranges(missing));
        }
    }
    if (!m_index.hasFares)
        m_result.summary << QStringLiteral("the feed gives no fares: fare_attributes.txt is missing or empty");
    m_result.summary << QStringLiteral("fare rules used: %1 of %2").arg(rulesUsed.size()).arg(m_index.fareRuleRows);
    if (m_index.containsRules > 0)
        m_result.summary << QStringLiteral("fare rules by contains_id, not applied: %1").arg(m_index.containsRules);
    if (m_index.unknownFareRules > 0)
        m_result.summary << QStringLiteral("fare rules naming a fare or route the feed lacks, skipped: %1")
                                .arg(m_index.unknownFareRules);
    if (missingCells == 0) {
        m_result.summary << QStringLiteral("cells without a fare rule: none");
    } else {
        m_result.summary << QStringLiteral("cells without a fare rule (left 0): %1").arg(missingCells);
        m_result.summary << missingLines;
    }
    return true;
}

void GtfsRouteImport::fillSteps()
{
    // The last record of the part gets the last-stop sound, even where the pattern itself runs on.
    for (qsizetype k = 0; k < m_result.records.size(); ++k)
        m_result.records[k].columns[SoundColumn - 1] = k + 1 == m_result.records.size() ? LastStopSound : OrdinaryStopSound;
}

bool GtfsRouteImport::fillDistances()
{
    // The distances cover the whole pattern, so the same slice is cut from them as from the stops,
    // and index k stays the same stop.
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    const QList<double> distances = pattern.distances.mid(m_request.from - 1, m_stops.size());
    // Without a distance at the part's first stop there is no zero point, so the column is left
    // unfilled and the import goes on. A gap at a later stop skips only that stop.
    if (distances.isEmpty() || std::isnan(distances.first()))
        return true;
    for (qsizetype k = 0; k < distances.size(); ++k) {
        if (std::isnan(distances[k]))
            continue;
        // metres from the part's first stop, in units of 100 m
        const double units = std::round((distances[k] - distances.first()) / 100.0);
        // A part that starts at 1200 m with a stop at 2560 m gives 13.6, stored as 14. A stop 50 m
        // or more below the start rounds to -1 or less and is refused.
        if (units < 0 || units > MaxCellValue) {
            refuse(QStringLiteral("shape_dist_traveled of trip %1 at %2 gives %3 x 100 m, outside 0 to %4")
                       .arg(QString::fromUtf8(pattern.firstTrip), stopLabel(static_cast<int>(k + 1)),
                            QString::number(units), QString::number(MaxCellValue)));
            return false;
        }
        m_result.records[k].columns[DistanceColumn - 1] = static_cast<std::int16_t>(units);
    }
    return true;
}

void GtfsRouteImport::writeAnnouncements()
{
    const GtfsPattern &pattern = m_index.patterns[m_request.pattern];
    const GtfsRoute &route = m_index.routes[pattern.route];
    QString number;
    // A route name the file cannot hold is left out rather than refusing the import. Plain digits
    // get a counter word: 12 is spoken as 12番, while A1 stays as it is.
    if (!route.shortName.isEmpty() && TapeFile::canHold(route.shortName))
        number = route.shortName + (allDigits(route.shortName) ? QStringLiteral("番、") : QStringLiteral("、"));
    // Compares stop indexes, not names, so two separate stops that share a name do not make a
    // loop.
    const bool loop = m_stops.first() == m_stops.last();
    QString opening;
    if (loop) {
        opening = QStringLiteral("ご乗車ありがとうございます。このバスは、%1循環です。").arg(number);
    } else {
        // the headsign only for the whole pattern: a part ends elsewhere
        const bool whole = m_request.from == 1 && m_stops.size() == pattern.stops.size();
        QString destination = whole && !pattern.headsign.isEmpty()
                                  ? m_index.readingOfText.value(pattern.headsign, pattern.headsign)
                                  : m_readings.last();
        // a headsign the file cannot carry gives way to the last stop, whose reading has been checked
        if (!TapeFile::canHold(destination))
            destination = m_readings.last();
        opening = QStringLiteral("ご乗車ありがとうございます。このバスは、%1%2行きです。").arg(number, destination);
    }
    // The opening comes first, then one entry for each stop after the first, so a part of 5 stops
    // gives 5 entries.
    QList<TapeEntry> entries{{opening, 0, 0}};
    for (qsizetype k = 1; k < m_readings.size(); ++k) {
        const bool last = k + 1 == m_readings.size();
        const QString lead = last ? QStringLiteral("次は、終点、") : QStringLiteral("次は、");
        // Uses the same two sounds as fillSteps() by the same rule, so a stop's entry and its
        // record agree; change both together.
        entries.append({lead + m_readings[k] + QStringLiteral("です。"), 1,
                        static_cast<std::int16_t>(last ? LastStopSound : OrdinaryStopSound)});
    }
    m_result.announcements = TapeFile::encode(entries);
}
