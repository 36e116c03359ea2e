#pragma once

#include "operation/TimetableStop.h"

#include <QByteArray>
#include <QList>
#include <QString>

// How reading a timetable file ("NNtt.csv") ended.
enum class TimetableOutcome {
    Loaded,
    NotRead,   // missing, not a regular file, unreadable or too large
    Refused,   // read, but a line breaks the rules: `line` and `message` say which
};

struct TimetableResult
{
    TimetableOutcome outcome = TimetableOutcome::NotRead;
    QList<TimetableStop> stops; // all of them when loaded, none otherwise
    QList<int> lines;           // the line of the file each stop is on
    int line = 0;               // the refused line, counted from 1
    // What is wrong, in the user's words; of a file not read, why (empty
    // when there is no such file).
    QString message;
};

// The timetable of one trip of a route, beside its announcement file: code
// page 932 text, lines ended by CR LF or LF, one timed stop a line with three
// comma-separated fields: the stop's position in the fare file (1 to 301),
// the arrival and the departure, each H:MM or H:MM:SS (hours 0 to 47, for
// trips past midnight). An empty arrival is the departure and an empty
// departure the arrival, so the first and the last stop need only one.
// Positions grow from line to line (stops without a time of their own may be
// left out); no time is earlier than the one before it. Blank lines and lines
// starting with # are skipped. At least two stops make a trip.
class TimetableFile
{
public:
    // A route has at most 301 stops; anything far beyond that is no timetable.
    static constexpr qint64 MaxBytes = 256 * 1024;
    static constexpr int MaxPosition = 301;
    static constexpr int MaxHour = 47;

    static TimetableResult read(const QString &path);
    static TimetableResult parse(const QByteArray &bytes);

    // The file for these stops, times as HH:MM:SS, lines ended by CR LF,
    // after a comment line (`heading`, may be empty) naming the trip.
    static QByteArray encode(const QList<TimetableStop> &stops, const QString &heading = QString());

    // Folder (ending in its separator unless empty) + route file number + "tt.csv".
    static QString fileName(const QString &folder, const QString &routeFileNumber);

    // "HH:MM:SS" of seconds after midnight; hours may pass 23.
    static QString timeText(std::int32_t seconds);
};
