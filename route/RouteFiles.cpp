/*
 * Reads a route from its fare file and companions, and writes it back as one group of files.
 * Opening settles an interrupted save, decodes the fare records into a document, then lays
 * readings and times over its stops; trouble with the fare file ends it with an error, trouble
 * with a companion only adds a note. Saving prepares the contents first and commits last, so the
 * early returns leave before the group is committed. It does not run RouteCheck itself, so the
 * caller has to do that beforehand.
 */
#include "route/RouteFiles.h"

#include "operation/TimetableFile.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileGroup.h"
#include "sound/ReadingsOutput.h"
#include "sound/StarterWording.h"
#include "sound/TapeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most that open() will read: a full table of records, each with the longest name a 16-bit
// length can count, and 2 bytes more.
constexpr qint64 MaxFareFileBytes = 2 + qint64(FareFile::kTableRows) * FareFile::recordSize(0xFFFF);

// Needs the stops and routeNumber already in the document, since the timetable's path is made from
// the number.
void readCompanions(const QString &folder, RouteDocument &doc, QStringList &notes)
{
    const QString readingsPath = QDir(folder).filePath(ReadingsFile::fileName({}));
    const ReadingsFileResult readings = ReadingsFile::read(readingsPath);
    if (readings.outcome == ReadingsFileOutcome::NotRead)
        notes << QStringLiteral("%1 は読めないので、よみは空のままです").arg(readingsPath);
    // Readings are matched by name, so stops that share a name get the same reading.
    for (RouteStop &stop : doc.stops) {
        const int row = readings.table.find(stop.name);
        if (row >= 0)
            stop.reading = readings.table.rows()[row].reading;
    }
    const QString timetablePath = TimetableFile::fileName(folder + u'/', doc.routeNumber);
    const TimetableResult times = TimetableFile::read(timetablePath);
    if (times.outcome == TimetableOutcome::Refused) {
        notes << QStringLiteral("%1 の %2 行目: %3 (時刻は空のままです)").arg(timetablePath).arg(times.line).arg(times.message);
        return;
    }
    for (const TimetableStop &timed : times.stops) {
        // Positions are 1-based, so position 1 fills stops[0]; times for positions the route does
        // not have are dropped.
        if (timed.position >= 1 && timed.position <= doc.stops.size()) {
            doc.stops[timed.position - 1].arrival = timed.arrival;
            doc.stops[timed.position - 1].departure = timed.departure;
        }
    }
}

QList<TimetableStop> timetable(const RouteDocument &doc)
{
    QList<TimetableStop> out;
    // Stops without a time are left out but still counted: times at the first and fourth stop give
    // positions 1 and 4. A stop with only an arrival departs at that same time.
    for (int row = 0; row < doc.stops.size(); ++row) {
        const RouteStop &stop = doc.stops[row];
        if (!stop.arrival && !stop.departure)
            continue;
        const std::int32_t arrival = stop.arrival.value_or(*stop.departure);
        out.append({static_cast<std::int16_t>(row + 1), arrival, stop.departure.value_or(arrival)});
    }
    return out;
}

} // namespace

RouteFiles::Opened RouteFiles::open(const QString &farePath)
{
    Opened opened;
    // Comes before the read, so that the files are not taken in the middle of an interrupted save.
    const SafeFileGroup::Recovery earlier = SafeFileGroup::recoverBeside(farePath);
    opened.notes << earlier.messages;
    const RegularFile::WholeFile file = RegularFile::readWhole(farePath, MaxFareFileBytes);
    if (file.outcome != RegularFile::WholeFile::Outcome::Read) {
        opened.error = QStringLiteral("%1 を読めません (ふつうのファイルでないか、大きすぎます)").arg(farePath);
        return opened;
    }
    FareFileReader reader(file.bytes);
    const int count = reader.readCount();
    // The count comes from the file and drives the loop below, so it is bounded first.
    if (count < 1 || count > FareFile::kTableRows) {
        opened.error = QStringLiteral("%1 の停留所の数 %2 は 1 から %3 の外です").arg(farePath).arg(count).arg(FareFile::kTableRows);
        return opened;
    }
    QList<FareRecord> records;
    for (int i = 0; i < count; ++i)
        records << reader.readRecord();
    // Asked once after all records: a file that ends early is refused as a whole, and no partial
    // route is returned.
    if (!reader.complete()) {
        opened.error = QStringLiteral("%1 は途中で切れています (%2 停留所のはずが %3 バイトしかありません)")
                           .arg(farePath).arg(count).arg(file.bytes.size());
        return opened;
    }
    opened.doc = RouteDocument::fromRecords(records);
    // Gives "12" for 12.hy3. It must be set before the companions are read, and save() builds its
    // file names from it.
    opened.doc.routeNumber = QFileInfo(farePath).completeBaseName();
    readCompanions(QFileInfo(farePath).absolutePath(), opened.doc, opened.notes);
    return opened;
}

QByteArray RouteFiles::starterTape(const RouteDocument &doc)
{
    if (doc.stops.isEmpty())
        return {};
    QStringList names;
    for (const RouteStop &stop : doc.stops)
        names << stop.name;
    return TapeFile::encode(StarterWording::starterEntries(names));
}

RouteFiles::Saved RouteFiles::save(const QString &folder, const RouteDocument &doc, bool remakeTape)
{
    Saved saved;
    const QDir dir(folder);
    const QString farePath = dir.filePath(doc.routeNumber + QStringLiteral(".hy3"));
    // Has to run first, because the steps below read the present readings and look for an existing
    // tape file.
    const SafeFileGroup::Recovery earlier = SafeFileGroup::recover(folder);
    saved.lines << earlier.messages;
    if (earlier.failed()) {
        saved.error = earlier.messages.join(u'\n');
        return saved;
    }
    // Tested even when the tape file will be kept.
    for (const RouteStop &stop : doc.stops) {
        if (!TapeFile::canHold(stop.name)) {
            saved.error = QStringLiteral("停留所名「%1」は放送データに書けません (引用符か改行があります)").arg(stop.name);
            return saved;
        }
    }
    QList<ReadingTable::Row> rows;
    for (const RouteStop &stop : doc.stops) {
        if (!stop.reading.isEmpty())
            rows.append({stop.name, stop.reading});
    }
    const QString readingsPath = dir.filePath(ReadingsFile::fileName({}));
    ReadingsUpdate readings;
    if (!updatedReadings(readingsPath, rows, true, readings, saved.error))
        return saved;
    const QString tapePath = dir.filePath(doc.routeNumber + QStringLiteral("tp.csv"));
    // A tape file already there may hold edited announcements, so it is replaced only on request;
    // a missing one is made in either case.
    const bool keepTape = QFileInfo::exists(tapePath) && !remakeTape;
    const QList<TimetableStop> times = timetable(doc);

    // The route's files change together or not at all.
    SafeFileGroup group;
    group.add(farePath, FareFile::encode(doc.records()));
    // Without any times nothing is added to the group, so a timetable already in the folder is
    // neither changed nor removed.
    if (!times.isEmpty())
        group.add(TimetableFile::fileName(folder + u'/', doc.routeNumber), TimetableFile::encode(times));
    if (readings.added + readings.replaced > 0)
        group.add(readingsPath, readings.bytes);
    if (!keepTape)
        group.add(tapePath, starterTape(doc));
    const SafeFileGroup::Outcome outcome = group.commit();
    // Added before the result is tested, so a failed save also reports what was recovered.
    saved.lines << outcome.recovered;
    if (!outcome.written()) {
        saved.error = outcome.message;
        return saved;
    }
    saved.lines << QStringLiteral("%1 に %2 停留所を書きました").arg(farePath).arg(doc.stops.size());
    if (keepTape)
        saved.lines << QStringLiteral("%1 はそのままにしました").arg(tapePath);
    saved.ok = true;
    return saved;
}
