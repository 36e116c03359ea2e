#pragma once

#include <QString>
#include <QStringList>

struct GtfsImportResult;
struct GtfsIndex;

// Writes an imported route where the program reads it: the fare file, and
// beside it the announcement file (NNtp.csv), the reading table
// (readings.csv) and the timetable (NNtt.csv) of the route number. The fare file and the announcement file are written as a
// pair, both new or both as they were; an announcement file already there is
// kept unless asked otherwise, since users write their own readings into it.
// The timetable follows; the feed's times replace one that was there.
class GtfsRouteFiles
{
public:
    struct Written
    {
        bool ok = false;
        QString error;     // names the file and why, when not ok
        QStringList lines; // "wrote …" / "kept …", one a file
    };

    static QString tapePath(const QString &farePath, const QString &fileNumber);
    static QString timetablePath(const QString &farePath, const QString &fileNumber);

    // The trip a pattern's timetable is of: route, first trip, headsign.
    static QString tripHeading(const GtfsIndex &index, int pattern);

    struct Choices
    {
        bool replaceTape = false;     // write a new announcement file over one that is there
        bool replaceReadings = false; // the feed's readings over those the reading table has
        QString heading;              // names the trip in the timetable's first line
        QString readingsHint;         // what replaces kept readings, for the report (none: not said)
    };

    // The reading table (readings.csv) beside the fare file is read first,
    // so one that cannot be read stops the import with nothing written; the
    // feed's readings are added to it after the fare and announcement files.
    static Written write(const QString &farePath, const QString &fileNumber, const GtfsImportResult &result,
                         const Choices &choices);
};
