#pragma once

#include "operation/FareStop.h"

#include <QString>
#include <QVariant>

#include <array>
#include <concepts>
#include <cstdint>
#include <vector>

// One stop of the loaded route.
using FareRow = FareStop<QString>;

// The route that is currently loaded: rows 1 to 301, one per stop.
class FareTable
{
public:
    static constexpr int RowCapacity = 301;
    // Column codes of SetFareCell: 1 the name, 2 the ticket number, 3..152 the data columns.
    static constexpr int StopNameCode = 1;
    static constexpr int TicketNumberCode = 2;
    static constexpr int LastCode = 2 + FareRow::ColumnCount;

    enum class CellResult { Ok, IndexOutOfRange, Overflow };

    FareTable() : m_rows(RowCapacity) {}

    // Row 1 to 301. A row outside the table reads as an empty row, so that a
    // caller's bad index never reaches outside the data.
    const FareRow &operator()(int row) const;

    // Value is a text for code 1 and a number for the others; a number outside
    // signed 16 bits is refused like an index outside the table.
    CellResult SetFareCell(int row, int code, const QVariant &value);
    // Row 1 to 301 whole, as the fare file holds it: a name and numbers that
    // are 16 bits already, so nothing is left to refuse but the row.
    CellResult SetFareRow(int row, FareRow values);
    void ClearFareTable();

private:
    std::vector<FareRow> m_rows;
};

// The table of the running program.
FareTable &fareTable();
