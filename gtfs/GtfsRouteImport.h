#pragma once

#include "operation/FareFile.h"
#include "operation/TimetableStop.h"
#include "gtfs/FareConflictRule.h"
#include "gtfs/GtfsHeadsign.h"
#include "gtfs/GtfsIndex.h"
#include "sound/ReadingTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct GtfsImportRequest
{
    int pattern = -1;      // index into GtfsIndex::patterns
    int from = 1;          // first and last position of the part, 1-based in the pattern
    int to = 0;            // 0: the pattern's last stop
    bool replaceUnmappable = false; // put a stand-in for characters code page 932 lacks
    FareConflictRule conflicts = FareConflictRule::Ride;
    enum class DistanceUnit { Detect, Metres, Kilometres };
    DistanceUnit distanceUnit = DistanceUnit::Detect; // of shape_dist_traveled
    int overlap = 1; // stops that the parts of a split suggestion share
    // Of a first trip that frequencies.txt repeats: the time it leaves its
    // first stop, for the timetable; -1 the earliest.
    int departure = -1;
    // The report and the refusals in Japanese, naming the dialog's controls
    // rather than the command line's options.
    bool japanese = false;
};

struct GtfsImportResult
{
    enum class Outcome { Imported, Refused };

    Outcome outcome = Outcome::Imported;
    QString error;
    QList<FareRecord> records;
    // A part of more than 60 stops: the fares of tickets 61 onwards, for the
    // fare file's companion NNx.hy3 (column i is ticket 60 + i); else empty.
    QList<FareRecord> furtherRecords;
    // The IC card fares of tickets 1 to 60, for the companion NNic.hy3, when
    // the feed gives them (GTFS Fares v2); else empty.
    QList<FareRecord> icRecords;
    QByteArray announcements; // the announcement file's bytes
    QList<ReadingTable::Row> readings; // the feed's readings of the names, for the reading table
    // The names in other languages of the stops that have them, by the name
    // the fare file gives the stop, for names.csv.
    QList<std::pair<QString, StopTranslations::Names>> otherNames;
    // The first trip's times at the part's stops, by position in the fare
    // file; empty when the trip times fewer than two of them or runs beyond
    // what a timetable holds (timetableNote says why).
    QList<TimetableStop> timetable;
    QString timetableNote;
    QStringList summary;      // what was done, one line each
};

// Turns one stop pattern of a feed into the records of a fare file and the
// lines of its announcement file. Every refusal happens here, before anything
// is written.
class GtfsRouteImport
{
public:
    static constexpr int TicketPositions = 60; // the board's fare cells
    static constexpr int MaxTickets = 150;     // with NNx.hy3, the most a route issues
    static constexpr qint64 MaxCellValue = 32767;

    static GtfsImportResult run(const GtfsIndex &index, const GtfsImportRequest &request);

    // Parts of at most 60 stops from `from` to `to`, first and last
    // position each, each beginning `overlap` stops before the one before
    // it ends.
    static QList<std::pair<int, int>> splitParts(int from, int to, int overlap);

    // The cells of the whole pattern whose zone pair has conflicting prices.
    static int conflictingCells(const GtfsIndex &index, int pattern);

    // The stand-in for a character that code page 932 cannot hold.
    static constexpr char16_t StandIn = u'\u3013'; // 〓

private:
    GtfsImportResult::Outcome refuse(const QString &text);
    struct ConflictSeen
    {
        QList<FareRuleIndex::Fare> prices;
        QStringList cells; // "ticket 1 at 4 本町 (B): 320"
    };

    bool prepareNames();
    bool fillFares();
    void setFare(int stop, int ticket, std::int16_t fare);
    void fillIcFares();
    QList<QByteArray> stopAndStation(int position) const;
    void noteConflicts(const QList<ConflictSeen> &conflicts);
    void fillSteps();
    bool fillDistances();
    double metresPerUnit(const QList<double> &distances);
    void writeAnnouncements();
    GtfsHeadsign spokenHeadsign() const;
    void fillTimetable();
    QString cleaned(const QString &text, bool forSpeech) const;
    bool fitName(const QString &what, QString &text, bool forSpeech);
    bool fitReading(const QString &id, const QString &name, QString &reading);
    void noteChange(const QString &what, const QString &from, const QString &to);
    QString stopLabel(int position) const;
    static QString splitAdvice(int from, int to, int overlap, bool japanese);
    // The report's words: English for the command line, Japanese for the dialog.
    QString say(const QString &english, const QString &japanese) const { return m_request.japanese ? japanese : english; }

    GtfsRouteImport(const GtfsIndex &index, const GtfsImportRequest &request, GtfsImportResult &result)
        : m_index(index), m_request(request), m_result(result) {}

    const GtfsIndex &m_index;
    const GtfsImportRequest &m_request;
    GtfsImportResult &m_result;
    QList<int> m_stops;       // the part, in order
    QStringList m_names;
    QStringList m_readings;
    QStringList m_changes;
    QStringList m_unspokenReadings;
};
