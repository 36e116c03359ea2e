#pragma once

#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "route/RouteDocument.h"

#include <functional>
#include <optional>
#include <vector>

// The board as the editor's preview: a stop of the route being edited
// (saved or not) is put into the running program's fare table and shown as
// the panel's step would show it; when the preview ends, the panel's own
// route (table, row count, current row) comes back and its stop is shown
// again. The display itself is the panel's (DispData), given as `show`.
class RoutePreview
{
public:
    using Show = std::function<void(std::int16_t row)>; // row 1..301
    RoutePreview(FareTable &table, OperationState &state, Show show)
        : m_table(table), m_state(state), m_show(std::move(show)) {}
    ~RoutePreview() { end(); }

    // Shows stop `row` (0-based) of `doc` on the board.
    void showStop(const RouteDocument &doc, int row);
    bool active() const { return m_kept.has_value(); }
    void end();

private:
    struct Kept
    {
        std::vector<FareRow> rows;
        std::int16_t rowCount = 0;
        std::int16_t currentRow = 0;
    };
    FareTable &m_table;
    OperationState &m_state;
    Show m_show;
    std::optional<Kept> m_kept;
};
