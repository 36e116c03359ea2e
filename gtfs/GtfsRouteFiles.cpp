/*
 * Puts one imported route on disk beside its fare file and reports, line by line, what was done.
 * The order matters: a save that was cut short is settled first, then the readings.csv and
 * names.csv already there are merged in memory, then the files to write are gathered into one
 * group and committed. A failure on the way returns with the error set and ok still false. The
 * report on the new files is built after the commit, so it speaks of files already in place.
 */
#include "gtfs/GtfsRouteFiles.h"

#include "gtfs/GtfsIndex.h"
#include "gtfs/GtfsRouteImport.h"
#include "operation/FareFile.h"
#include "operation/TimetableFile.h"
#include "operation/StopTranslations.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileGroup.h"
#include "sound/ReadingsOutput.h"

#include <QDir>
#include <QFileInfo>

// Just the folder of the fare path counts, not its file name: data/a.hy3 with number 05 gives
// data/05tp.csv.
QString GtfsRouteFiles::tapePath(const QString &farePath, const QString &fileNumber)
{
    return QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("tp.csv"));
}

QString GtfsRouteFiles::timetablePath(const QString &farePath, const QString &fileNumber)
{
    return QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("tt.csv"));
}

// Short name 7, long name Harbour, id R7, first trip T1 and headsign Pier give "7 Harbour (R7)
// trip T1 Pier". The pattern number is used as an index unchecked, so it must be a valid one.
QString GtfsRouteFiles::tripHeading(const GtfsIndex &index, int pattern)
{
    const GtfsPattern &p = index.patterns[pattern];
    const GtfsRoute &route = index.routes[p.route];
    QString name = route.shortName;
    if (!route.longName.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + route.longName;
    // The four texts go in through a single arg call, so a name that itself contains %2 is not
    // taken for a placeholder.
    return QStringLiteral("%1 (%2) trip %3%4")
        .arg(name, QString::fromUtf8(route.id), QString::fromUtf8(p.firstTrip),
             p.headsign.isEmpty() ? QString() : QStringLiteral(" ") + p.headsign);
}

namespace {

// names.csv beside the fare file with the feed's names added; false with the
// reason when one is there that cannot be read, and nothing is written.
bool updatedNames(const QString &path, const QList<std::pair<QString, StopTranslations::Names>> &rows,
                  StopTranslations::Update &update, QString &error)
{
    // With nothing to add the file is not even opened, so an unreadable names.csv does not stop
    // such an import.
    if (rows.isEmpty())
        return true;
    QByteArray existing;
    // Only a missing file is passed over, and the update then starts from empty bytes. Whatever
    // else is found at the path goes on to readWhole, which has to succeed.
    if (RegularFile::check(path) != RegularFile::Outcome::Missing) {
        const RegularFile::WholeFile file = RegularFile::readWhole(path, StopTranslations::MaxBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read) {
            error = path + QStringLiteral(": not a regular file of at most 4 MB that can be read");
            return false;
        }
        // The parse serves as a test of the text alone; the merge below works on the raw bytes.
        const StopTranslations::Result read = StopTranslations::parse(file.bytes);
        if (read.outcome != StopTranslations::Outcome::Read) {
            error = path + QStringLiteral(": not UTF-8 text");
            return false;
        }
        existing = file.bytes;
    }
    update = StopTranslations::update(existing, rows);
    return true;
}

} // namespace

GtfsRouteFiles::Written GtfsRouteFiles::write(const QString &farePath, const QString &fileNumber,
                                              const GtfsImportResult &result, const Choices &choices)
{
    Written written;
    // Picks a template before its placeholders are filled, so both languages must use the same
    // placeholder numbers, though they may put them in another order.
    const auto say = [&choices](const QString &english, const QString &japanese) {
        return choices.japanese ? japanese : english;
    };
    // A save of this folder cut short is finished or undone before the
    // reading table is read, so the import builds on one whole set of files.
    const SafeFileGroup::Recovery earlier = SafeFileGroup::recoverBeside(farePath);
    // Kept on success too, so the report tells of an earlier save that was settled.
    written.lines << earlier.messages;
    if (earlier.failed()) {
        written.error = earlier.messages.join(u'\n');
        return written;
    }
    const QString readings = QFileInfo(farePath).dir().filePath(ReadingsFile::fileName({}));
    ReadingsUpdate readingsAdded;
    // The error text comes from updatedReadings itself. This stands before the group is built, so
    // returning here leaves the route's files as they were.
    if (!updatedReadings(readings, result.readings, choices.replaceReadings, readingsAdded, written.error))
        return written;
    const QString names = QFileInfo(farePath).dir().filePath(QStringLiteral("names.csv"));
    StopTranslations::Update namesAdded;
    if (!updatedNames(names, result.otherNames, namesAdded, written.error))
        return written;
    const QString tape = tapePath(farePath, fileNumber);
    const QString timetable = timetablePath(farePath, fileNumber);
    // users write their own readings into the announcement file: keep it
    const bool keepTape = QFileInfo(tape).exists() && !choices.replaceTape;
    // When nothing was added or replaced, the reading table stays out of the group and is not
    // rewritten.
    const bool readingsChanged = readingsAdded.added + readingsAdded.replaced > 0;

    // The route's files change together or not at all.
    const QString further = QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("x.hy3"));
    SafeFileGroup group;
    group.add(farePath, FareFile::encode(result.records));
    // The companion is written just for a route with tickets past 60. One left by a longer import
    // is not deleted here; the report below mentions it.
    if (!result.furtherRecords.isEmpty())
        group.add(further, FareFile::encode(result.furtherRecords));
    const QString ic = QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("ic.hy3"));
    if (!result.icRecords.isEmpty())
        group.add(ic, FareFile::encode(result.icRecords));
    if (!keepTape)
        group.add(tape, result.announcements);
    if (readingsChanged)
        group.add(readings, readingsAdded.bytes);
    // Names the file has already do not count as added, so a names.csv that gains nothing is not
    // rewritten.
    if (namesAdded.added > 0)
        group.add(names, namesAdded.bytes);
    if (!result.timetable.isEmpty())
        group.add(timetable, TimetableFile::encode(result.timetable, choices.heading));
    const SafeFileGroup::Outcome outcome = group.commit();
    written.lines << outcome.recovered;
    if (!outcome.written()) {
        // The error repeats the lines gathered so far, so a caller that shows the error alone
        // still passes on the recovery messages.
        written.error = (QStringList(written.lines) << outcome.message).join(u'\n');
        return written;
    }

    written.lines << say(QStringLiteral("wrote %1: %2 stops"), QStringLiteral("%1 に書きました: %2 停留所"))
                         .arg(farePath)
                         .arg(result.records.size());
    if (!result.icRecords.isEmpty())
        written.lines << say(QStringLiteral("wrote %1: the IC fares"), QStringLiteral("%1 に書きました: IC運賃")).arg(ic);
    if (!result.furtherRecords.isEmpty())
        written.lines << say(QStringLiteral("wrote %1: tickets 61 to %2"), QStringLiteral("%1 に書きました: 整理券 61〜%2"))
                             .arg(further)
                             .arg(result.furtherRecords.size());
    else if (QFileInfo::exists(further))
        written.lines << say(QStringLiteral("%1 is left from before: its stops are no longer the route's, so the board "
                                            "leaves it out; remove it"),
                             QStringLiteral("%1 は前の取り込みの残りです。停留所が今の系統と違うので表示器は使いません。"
                                            "消してください"))
                             .arg(further);
    // The number of announcements reported in the other branch is the number of line ends in the
    // encoded text.
    if (keepTape)
        written.lines << say(QStringLiteral("kept %1 as it was, since it may hold your own announcements "
                                            "(--replace-tape writes a new one)"),
                             QStringLiteral("%1 は、ご自分で直した放送が入っているかもしれないので、そのままにしました"
                                            "（作り直すには「放送用データ (NNtp.csv) がある時も作り直す」）"))
                             .arg(tape);
    else
        written.lines << say(QStringLiteral("wrote %1: %2 announcements"), QStringLiteral("%1 に書きました: 放送 %2"))
                             .arg(tape)
                             .arg(result.announcements.count('\n'));
    written.lines << describeReadings(readings, readingsAdded, choices.readingsHint);
    // Reported whenever the feed has such names; "wrote" is said only if at least one was added,
    // since otherwise the file was not in the group.
    if (!result.otherNames.isEmpty()) {
        QString line = (namesAdded.added > 0 ? QStringLiteral("wrote %1: %2 names in other languages added")
                                             : QStringLiteral("%1: %2 names in other languages added"))
                           .arg(names)
                           .arg(namesAdded.added);
        if (namesAdded.kept > 0)
            line += QStringLiteral(", %1 kept as the file has them").arg(namesAdded.kept);
        written.lines << line;
    }
    if (result.timetable.isEmpty()) {
        written.lines << say(QStringLiteral("no timetable: %1"), QStringLiteral("時刻表なし: %1")).arg(result.timetableNote);
    } else {
        // The span runs from the departure at the first timed stop to the arrival at the last one,
        // for example 8:00 to 8:42.
        written.lines << say(QStringLiteral("wrote %1: %2 stops timed, %3 to %4"),
                             QStringLiteral("%1 に書きました: 時刻のある停留所 %2、%3 〜 %4"))
                             .arg(timetable)
                             .arg(result.timetable.size())
                             .arg(TimetableFile::timeText(result.timetable.first().departure),
                                  TimetableFile::timeText(result.timetable.last().arrival));
    }
    // A commit that succeeded can still carry a message, which goes last.
    if (!outcome.message.isEmpty())
        written.lines << outcome.message;
    written.ok = true;
    return written;
}
