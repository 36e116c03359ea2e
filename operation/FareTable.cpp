#include "operation/FareTable.h"

#include <limits>

const FareRow &FareTable::operator()(int row) const
{
    static const FareRow empty;
    return row >= 1 && row <= RowCapacity ? m_rows[row - 1] : empty;
}

FareTable::CellResult FareTable::SetFareCell(int row, int code, const QVariant &value)
{
    if (code == StopNameCode)
        return SetFareCell(row, code, value.toString());
    if (row < 1 || row > RowCapacity || code < StopNameCode || code > LastCode)
        return CellResult::IndexOutOfRange;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        return CellResult::Overflow;
    return setNumber(row, code, static_cast<std::int16_t>(number));
}

FareTable::CellResult FareTable::SetFareCell(int row, int code, const QString &name)
{
    if (code != StopNameCode)
        return SetFareCell(row, code, QVariant(name));
    if (row < 1 || row > RowCapacity)
        return CellResult::IndexOutOfRange;
    m_rows[row - 1].StopName = name;
    return CellResult::Ok;
}

FareTable::CellResult FareTable::setNumber(int row, int code, std::int16_t number)
{
    if (row < 1 || row > RowCapacity || code < StopNameCode || code > LastCode)
        return CellResult::IndexOutOfRange;
    FareRow &target = m_rows[row - 1];
    if (code == StopNameCode)
        target.StopName = QString::number(number); // as a variant's number reads as text
    else if (code == TicketNumberCode)
        target.TicketNumber = number;
    else
        target.columns[code - 3] = number;
    return CellResult::Ok;
}

void FareTable::ClearFareTable()
{
    for (FareRow &row : m_rows)
        row = FareRow{};
}

FareTable &fareTable()
{
    static FareTable table;
    return table;
}
