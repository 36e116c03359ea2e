/*
 * Lends the running program's fare table and state to the route being edited. The first showStop()
 * keeps a copy of both, later calls only overwrite them, and end() puts the copy back.
 */
#include "route/RoutePreview.h"

#include "platform/Cp932.h"

#include <algorithm>

void RoutePreview::showStop(const RouteDocument &doc, int row)
{
    if (doc.stops.isEmpty())
        return;
    // Copied once per preview; a second copy would keep the previewed route in place of the
    // panel's own.
    if (!m_kept) {
        Kept kept;
        for (int r = 1; r <= FareTable::RowCapacity; ++r)
            kept.rows.push_back(m_table(r));
        kept.rowCount = m_state.RowCount;
        kept.currentRow = m_state.CurrentRow;
        m_kept = std::move(kept);
    }
    const QList<FareRecord> records = doc.records();
    const int rows = std::min<int>(static_cast<int>(records.size()), FareTable::RowCapacity);
    // Without this, a shorter route would leave rows of the longer one behind.
    m_table.ClearFareTable();
    for (int r = 0; r < rows; ++r) {
        FareRow fareRow;
        fareRow.StopName = doc.stops[r].name; // as typed, before the file's code page
        fareRow.TicketNumber = records[r].TicketNumber;
        fareRow.columns = records[r].columns;
        m_table.SetFareRow(r + 1, fareRow);
    }
    m_state.RowCount = static_cast<std::int16_t>(rows);
    m_state.CurrentRow = static_cast<std::int16_t>(std::clamp(row, 0, rows - 1));
    m_show(static_cast<std::int16_t>(m_state.CurrentRow + 1));
}

void RoutePreview::end()
{
    if (!m_kept)
        return;
    const Kept kept = std::move(*m_kept);
    // Cleared before the show callback runs, so active() is already false there.
    m_kept.reset();
    for (int r = 1; r <= FareTable::RowCapacity; ++r)
        m_table.SetFareRow(r, kept.rows[std::size_t(r - 1)]);
    m_state.RowCount = kept.rowCount;
    m_state.CurrentRow = kept.currentRow;
    m_show(static_cast<std::int16_t>(kept.currentRow + 1));
}
