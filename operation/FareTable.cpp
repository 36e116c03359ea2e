/*
 * Stores the loaded route in memory, one shared table per program. Callers count rows from 1, and
 * the row is range-checked before it is shifted to the vector's index from 0.
 */
#include "operation/FareTable.h"

#include <limits>

const FareRow &FareTable::operator()(int row) const
{
    // Static, so the reference returned for a bad row stays valid.
    static const FareRow empty;
    return row >= 1 && row <= RowCapacity ? m_rows[row - 1] : empty;
}

FareTable::CellResult FareTable::SetFareCell(int row, int code, const QVariant &value)
{
    if (row < 1 || row > RowCapacity || code < StopNameCode || code > LastCode)
        return CellResult::IndexOutOfRange;
    FareRow &target = m_rows[row - 1];
    if (code == StopNameCode) {
        target.StopName = value.toString();
        return CellResult::Ok;
    }
    // Tested before the narrowing cast: 40000 gives Overflow and the cell keeps its old value.
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        return CellResult::Overflow;
    // Code 3 lands in columns[0], code 152 in columns[149].
    if (code == TicketNumberCode)
        target.TicketNumber = static_cast<std::int16_t>(number);
    else
        target.columns[code - 3] = static_cast<std::int16_t>(number);
    return CellResult::Ok;
}

FareTable::CellResult FareTable::SetFareRow(int row, FareRow values)
{
    if (row < 1 || row > RowCapacity)
        return CellResult::IndexOutOfRange;
    FareRow &target = m_rows[row - 1];
    target.StopName = std::move(values.StopName);
    target.TicketNumber = values.TicketNumber;
    target.columns = values.columns;
    return CellResult::Ok;
}

void FareTable::ClearFareTable()
{
    // Blanked in place, so the vector keeps its RowCapacity entries.
    for (FareRow &row : m_rows)
        row = FareRow{};
}

FareTable &fareTable()
{
    static FareTable table;
    return table;
}
