#pragma once

#include "operation/FareTable.h"
#include "operation/StopTranslations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// What a route may have beside its fare file NN.hy3, each optional and read
// at the reset that loads the route: NNic.hy3, the IC card fares, and NNx.hy3,
// the fares of tickets 61 to 150 (its column i is ticket 60 + i), both fare
// files of the same stops; and names.csv, the stop names in other languages.
// A file that is there but cannot be used is left out with the reason, and
// the route is set all the same.
class RouteCompanions
{
public:
    static constexpr int MaxTickets = 150;
    static constexpr int BoardTickets = 60; // the fare file's own ticket columns
    // A companion is a fare file of the route's stops: far below this.
    static constexpr qint64 MaxFareFileBytes = 4 * 1024 * 1024;

    struct Loaded;

    // `table` holds the route just loaded with `rows` stops.
    static Loaded load(const QString &fareFolder, const QString &routeFileNumber, const FareTable &table, int rows);

    // A companion fare file's bytes checked against the route's stops: its
    // columns row by row, or empty with the reason it cannot be used.
    using Columns = std::array<std::int16_t, FareRow::ColumnCount>;
    struct CompanionRows
    {
        std::vector<Columns> rows;
        QString refusal;
    };
    static CompanionRows checkCompanion(const QByteArray &bytes, const QString &ownName, const FareTable &table,
                                        int rows);

    bool hasIcFares() const { return !m_ic.empty(); }
    // Row 1..rows, ticket 1..150; 0 where the files hold none.
    std::int16_t cashFare(const FareTable &table, int row, int ticket) const;
    std::int16_t icFare(int row, int ticket) const;
    // The tickets the route issues: the highest ticket number of its stops
    // or the highest ticket with a fare anywhere, whichever is higher.
    int ticketCount() const { return m_tickets; }
    const StopTranslations &names() const { return m_names; }

private:
    std::vector<Columns> m_ic;    // row k at k - 1
    std::vector<Columns> m_extra; // the same, tickets 61..150
    StopTranslations m_names;
    int m_tickets = 0;
};

struct RouteCompanions::Loaded
{
    RouteCompanions companions;
    QStringList refusals; // one line a file left out: its name and why
};
