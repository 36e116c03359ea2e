#pragma once

#include "route/RouteDocument.h"

#include <QString>
#include <QStringList>

// A route's files read into a document and written from one: the fare file
// NN.hy3 and beside it the reading table (readings.csv), the timetable
// (NNtt.csv) and the announcements (NNtp.csv).
class RouteFiles
{
public:
    struct Opened
    {
        RouteDocument doc;
        QString error; // names the file and why; empty when opened
        QStringList notes; // companions that could not be used, and why
    };
    // A save of the folder cut short is finished or undone first.
    static Opened open(const QString &farePath);

    struct Saved
    {
        bool ok = false;
        QString error;     // the file, the cause and that the old files are kept
        QStringList lines; // what was written and kept
    };
    // Writes folder/NN.hy3, NNtt.csv when a stop has a time, the readings'
    // rows into readings.csv, and NNtp.csv when there is none yet or
    // `remakeTape`, all as one group: all new or all as they were.
    static Saved save(const QString &folder, const RouteDocument &doc, bool remakeTape);

    // The starter announcements of these stops, as hy3tool tape words them.
    static QByteArray starterTape(const RouteDocument &doc);
};
