#pragma once

#include <QString>
#include <QStringList>

struct GtfsImportResult;
struct GtfsIndex;

// Writes an imported route where the program reads it: the fare file, and
// beside it the announcement file (NNtp.csv), the reading table
// (readings.csv) and the timetable (NNtt.csv) of the route number, as one
// group: all new, or all as they were. An announcement file already there is
// kept unless asked otherwise, since users write their own readings into it;
// the feed's times replace a timetable that was there.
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
        bool japanese = false;        // the lines in Japanese, for the dialog
    };

    // A save of the folder that was cut short is finished or undone first
    // (the lines say which); then the reading table (readings.csv) beside the
    // fare file is read, so one that cannot be read stops the import with
    // nothing written, and the feed's readings go into it with the group.
    static Written write(const QString &farePath, const QString &fileNumber, const GtfsImportResult &result,
                         const Choices &choices);
};
