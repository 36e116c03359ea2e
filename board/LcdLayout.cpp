/*
 * Computes the fixed places of the LCD board and spreads the tickets over pages of ten columns.
 * The row count depends on whether IC fares are shown, and row height, tier height, page size and
 * page count all follow from it. Tickets and row labels are placed by the same row arithmetic, so
 * the two must change together to stay aligned.
 */
#include "board/LcdLayout.h"

#include "board/DegitFormat.h"

#include <algorithm>

namespace LcdLayout {
namespace {

constexpr int GridTop = 318;
constexpr int GridHeight = 372;
constexpr int LabelLeft = 8;
constexpr int LabelWidth = 104;
constexpr int FirstColumn = 120;
constexpr int ColumnWidth = 115;
constexpr int NumberHeight = 24;
// The gap between neighbouring cells, so that each reads as a box of its own.
constexpr int Gap = 2;

// 372 / 3 gives 124 pixels with IC fares; 372 / 5 gives 74 without, the division leaving 2 pixels
// unused at the bottom.
int rowHeight(bool icFares)
{
    return GridHeight / rowsPerPage(icFares);
}

// Both cases come to 50 pixels, (124 - 24) / 2 and 74 - 24, so a fare place is equally tall with
// or without IC fares.
int tierHeight(bool icFares)
{
    return icFares ? (rowHeight(true) - NumberHeight) / 2 : rowHeight(false) - NumberHeight;
}

} // namespace

QSize size() { return QSize(Width, Height); }
QRect headerRect() { return QRect(0, 0, Width, 96); }
QRect routeRect() { return QRect(16, 12, 200, 72); }
QRect destinationRect() { return QRect(232, 0, 820, 96); }
QRect clockRect() { return QRect(1080, 0, 184, 96); }
QRect nextLabelRect() { return QRect(24, 140, 168, 88); }
QRect readingRect() { return QRect(216, 104, 1040, 40); }
QRect nameRect() { return QRect(216, 144, 1040, 108); }
QRect languageRect() { return QRect(216, 254, 1040, 52); }
QRect gridRect() { return QRect(0, GridTop, Width, GridHeight); }
QRect pageMarkRect() { return QRect(1120, 692, 150, 26); }

int rowsPerPage(bool icFares)
{
    return icFares ? RowsWithIc : RowsWithoutIc;
}

int ticketsPerPage(bool icFares)
{
    return rowsPerPage(icFares) * Columns;
}

int pageCount(int tickets, bool icFares)
{
    const int perPage = ticketsPerPage(icFares);
    // Rounds up, so 51 tickets at 50 a page need 2 pages.
    return std::max(1, (tickets + perPage - 1) / perPage);
}

QList<TicketCell> page(int page, int tickets, bool icFares)
{
    QList<TicketCell> cells;
    const int perPage = ticketsPerPage(icFares);
    // A page out of range gives an empty list. With no tickets page 0 is still valid, but last is
    // then 0 and the loop does not run.
    if (page < 0 || page >= pageCount(tickets, icFares))
        return cells;
    const int first = page * perPage + 1;
    const int last = std::min(tickets, first + perPage - 1);
    const int tier = tierHeight(icFares);
    for (int ticket = first; ticket <= last; ++ticket) {
        // Position within the page, from 0. With IC fares, ticket 42 on page 1 has first = 31 and
        // k = 11: column 1, row 1, so x = 235 and y = 442.
        const int k = ticket - first;
        const int x = FirstColumn + (k % Columns) * ColumnWidth;
        const int y = GridTop + (k / Columns) * rowHeight(icFares);
        TicketCell cell;
        cell.ticket = ticket;
        cell.number = QRect(x + Gap, y + Gap, ColumnWidth - 2 * Gap, NumberHeight - Gap);
        const int fareTop = y + NumberHeight;
        if (icFares) {
            cell.ic = QRect(x + Gap, fareTop + Gap, ColumnWidth - 2 * Gap, tier - Gap);
            // The lowest box of a row gives up a second gap, which keeps it clear of the row
            // below.
            cell.cash = QRect(x + Gap, fareTop + tier + Gap, ColumnWidth - 2 * Gap, tier - 2 * Gap);
        } else {
            cell.cash = QRect(x + Gap, fareTop + Gap, ColumnWidth - 2 * Gap, tier - 2 * Gap);
        }
        cells << cell;
    }
    return cells;
}

int rowsUsed(int ticketsOnPage)
{
    return (std::max(0, ticketsOnPage) + Columns - 1) / Columns;
}

QList<RowLabel> rowLabels(int rows, bool icFares)
{
    QList<RowLabel> labels;
    const int tier = tierHeight(icFares);
    // Rows beyond what a page holds are dropped, and a count of zero or less gives no labels.
    for (int row = 0; row < std::min(rows, rowsPerPage(icFares)); ++row) {
        const int y = GridTop + row * rowHeight(icFares);
        labels << RowLabel{QStringLiteral("整理券"), QRect(LabelLeft, y + Gap, LabelWidth, NumberHeight - Gap)};
        const int fareTop = y + NumberHeight;
        if (icFares) {
            labels << RowLabel{QStringLiteral("IC"), QRect(LabelLeft, fareTop + Gap, LabelWidth, tier - Gap)};
            labels << RowLabel{QStringLiteral("現金"), QRect(LabelLeft, fareTop + tier + Gap, LabelWidth, tier - 2 * Gap)};
        } else {
            labels << RowLabel{QStringLiteral("運賃"), QRect(LabelLeft, fareTop + Gap, LabelWidth, tier - 2 * Gap)};
        }
    }
    return labels;
}

QString pageMark(int page, int pages)
{
    if (pages <= 1)
        return QString();
    return QStringLiteral("%1/%2").arg(page + 1).arg(pages);
}

QStringList languageLines(const QString &english, const QString &simplifiedChinese,
                          const QString &traditionalChinese, const QString &korean)
{
    QStringList lines;
    // Traditional Chinese is used only when the simplified name is empty or just blanks, so at
    // most one Chinese line appears.
    const QString chinese = simplifiedChinese.trimmed().isEmpty() ? traditionalChinese : simplifiedChinese;
    for (const QString &line : {english, chinese, korean})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// Six characters hold even the longest 16-bit number, "-32768", so the cut in litText drops
// nothing.
QString fareText(std::int16_t fare, std::int16_t zeroMode)
{
    // No fill, no shift: the cell is as wide as any fare.
    return DegitFormat::litText(fare, zeroMode, 0, 0, 6);
}

} // namespace LcdLayout
