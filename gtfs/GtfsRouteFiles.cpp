#include "gtfs/GtfsRouteFiles.h"

#include "gtfs/GtfsIndex.h"
#include "gtfs/GtfsRouteImport.h"
#include "operation/FareFile.h"
#include "operation/TimetableFile.h"
#include "platform/SafeFilePair.h"
#include "platform/SafeFileWriter.h"
#include "sound/ReadingsOutput.h"

#include <QDir>
#include <QFileInfo>

QString GtfsRouteFiles::tapePath(const QString &farePath, const QString &fileNumber)
{
    return QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("tp.csv"));
}

QString GtfsRouteFiles::timetablePath(const QString &farePath, const QString &fileNumber)
{
    return QFileInfo(farePath).dir().filePath(fileNumber + QStringLiteral("tt.csv"));
}

QString GtfsRouteFiles::tripHeading(const GtfsIndex &index, int pattern)
{
    const GtfsPattern &p = index.patterns[pattern];
    const GtfsRoute &route = index.routes[p.route];
    QString name = route.shortName;
    if (!route.longName.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + route.longName;
    return QStringLiteral("%1 (%2) trip %3%4")
        .arg(name, QString::fromUtf8(route.id), QString::fromUtf8(p.firstTrip),
             p.headsign.isEmpty() ? QString() : QStringLiteral(" ") + p.headsign);
}

GtfsRouteFiles::Written GtfsRouteFiles::write(const QString &farePath, const QString &fileNumber,
                                              const GtfsImportResult &result, const Choices &choices)
{
    Written written;
    const QString readings = QFileInfo(farePath).dir().filePath(ReadingsFile::fileName({}));
    ReadingsUpdate readingsAdded;
    if (!updatedReadings(readings, result.readings, choices.replaceReadings, readingsAdded, written.error))
        return written;
    const QString tape = tapePath(farePath, fileNumber);
    const QByteArray fareBytes = FareFile::encode(result.records);
    // users write their own readings into the announcement file: keep it
    const bool keepTape = QFileInfo(tape).exists() && !choices.replaceTape;
    if (keepTape) {
        if (const auto failure = SafeFileWriter().write(farePath, fareBytes)) {
            written.error = farePath + QStringLiteral(": ") + failure->description();
            return written;
        }
    } else if (const auto failure = SafeFilePair().write(farePath, fareBytes, tape, result.announcements)) {
        written.error = failure->path + QStringLiteral(": ") + failure->error.description() +
                        QStringLiteral(" (neither file was changed)");
        return written;
    }
    written.lines << QStringLiteral("wrote %1: %2 stops").arg(farePath).arg(result.records.size());
    if (keepTape)
        written.lines << QStringLiteral("kept %1 as it was, since it may hold your own announcements "
                                        "(--replace-tape writes a new one)").arg(tape);
    else
        written.lines << QStringLiteral("wrote %1: %2 announcements").arg(tape).arg(result.announcements.count('\n'));
    if (!writeReadings(readings, readingsAdded, written.error))
        return written;
    written.lines << describeReadings(readings, readingsAdded, choices.readingsHint);

    const QString timetable = timetablePath(farePath, fileNumber);
    if (result.timetable.isEmpty()) {
        written.lines << QStringLiteral("no timetable: %1").arg(result.timetableNote);
    } else if (const auto failure =
                   SafeFileWriter().write(timetable, TimetableFile::encode(result.timetable, choices.heading))) {
        written.error = timetable + QStringLiteral(": ") + failure->description() +
                        QStringLiteral(" (the fare and announcement files are written)");
        return written;
    } else {
        written.lines << QStringLiteral("wrote %1: %2 stops timed, %3 to %4")
                             .arg(timetable)
                             .arg(result.timetable.size())
                             .arg(TimetableFile::timeText(result.timetable.first().departure),
                                  TimetableFile::timeText(result.timetable.last().arrival));
    }
    written.ok = true;
    return written;
}
