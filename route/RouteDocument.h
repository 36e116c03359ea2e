#pragma once

#include "operation/FareFile.h"
#include "route/RouteStop.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// A route as operators print it: the stops with their numbered-ticket numbers
// and fare zones, and the triangular chart of fares from zone a to zone b.
// From these it derives the fare table as the fare file holds it: at stop j,
// the fare of ticket i is the chart's fare from the zone of the stop that
// issues ticket i (the first stop with that number) to the zone of stop j;
// 0 while ticket i is not yet issued; a stop's override wins.
class RouteDocument
{
public:
    static constexpr int Tickets = 60;   // the board's fare cells
    static constexpr int MaxStops = FareFile::kTableRows;
    static constexpr int MaxZones = 301;

    QString routeNumber; // the file number: "12" for 12.hy3
    QList<RouteStop> stops;

    bool operator==(const RouteDocument &) const = default;

    // Whether `number` can name the route's files: a whole number written
    // plainly ("12" for 12.hy3; not "012", "+12" or "-1").
    static bool isFileNumber(const QString &number);

    int zoneCount() const { return static_cast<int>(m_fares.size()); }
    // Grows or shrinks the chart to `count` zones; kept fares stay.
    void setZoneCount(int count);
    // Zone a to zone b, both 1-based; the chart is symmetric (a ride back
    // costs as much), so (a, b) and (b, a) are one cell. Outside: 0.
    std::int16_t zoneFare(int a, int b) const;
    void setZoneFare(int a, int b, std::int16_t fare);

    // The ticket number stop `row` (0-based) carries, automatic numbers worked out.
    std::int16_t ticketAt(int row) const;
    QList<std::int16_t> ticketNumbers() const;

    // The fare of ticket 1..60 at stop `row` as the chart gives it, and as
    // the file will hold it (the override, if any).
    std::int16_t chartFare(int row, int ticket) const;
    std::int16_t fare(int row, int ticket) const;

    // The fare file's records: names in code page 932 (a name it cannot
    // carry loses those characters; the checks say so first).
    QList<FareRecord> records() const;

    // The route of a fare file's records: zones found where the fares allow
    // (a stop shares the zone of the one before when every fare of both is
    // the same), the chart taken from the fares, and every cell the chart
    // does not give kept as an override, so records() gives the file back.
    static RouteDocument fromRecords(const QList<FareRecord> &records);

    // A new stop at `row` (0-based, up to the count) in the zone of the stop
    // before it, numbered automatically.
    void insertStop(int row);
    void removeStop(int row);
    void moveStop(int from, int to);

private:
    // The first stop with each ticket number 1..60 (index 0 unused), -1 none.
    std::array<int, Tickets + 1> issuers(const QList<std::int16_t> &tickets) const;
    std::int16_t chartFare(int row, int ticket, const std::array<int, Tickets + 1> &issuer) const;

    QList<QList<std::int16_t>> m_fares; // m_fares[a][b] with a <= b, 0-based zones
};
