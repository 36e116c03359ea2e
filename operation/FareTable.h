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
    // The same for a name, and for a number that is 16 bits already, as the
    // fare file holds them: no variant, and nothing left to refuse. Any other
    // number takes the checked road above.
    CellResult SetFareCell(int row, int code, const QString &name);
    CellResult SetFareCell(int row, int code, std::same_as<std::int16_t> auto number)
    {
        // Inline: a load sets 152 cells of every row.
        if (row < 1 || row > RowCapacity || code <= StopNameCode || code > LastCode)
            return setNumber(row, code, number);
        FareRow &target = m_rows[row - 1];
        if (code == TicketNumberCode)
            target.TicketNumber = number;
        else
            target.columns[code - 3] = number;
        return CellResult::Ok;
    }
    void ClearFareTable();

private:
    CellResult setNumber(int row, int code, std::int16_t number);

    std::vector<FareRow> m_rows;
};

// The table of the running program.
FareTable &fareTable();
