#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

// Where things sit on the colour LCD board, in its own logical pixels
// (1280 x 720, 16:9), and how its tickets fall into pages and its names into
// languages. Plain arithmetic, so that tests need no screen.
namespace LcdLayout {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Columns = 10;
// A ticket with IC fares takes a row for each tier, so fewer rows fit.
constexpr int RowsWithoutIc = 5;
constexpr int RowsWithIc = 3;
// How long a page and a language stay before the next.
constexpr int PageMs = 4000;
constexpr int LanguageMs = 3000;

QSize size();

QRect headerRect();
QRect routeRect();        // the route number
QRect destinationRect();  // "北台車庫 ゆき"
QRect clockRect();
QRect nextLabelRect();    // 次は / 終点
QRect readingRect();      // the name's reading, small, above it
QRect nameRect();
QRect languageRect();     // the name in another language, below it
QRect gridRect();
QRect pageMarkRect();

int rowsPerPage(bool icFares);
int ticketsPerPage(bool icFares);
// At least one page, also for a route of no tickets.
int pageCount(int tickets, bool icFares);

// One ticket on a page: its number above its fares. Without IC fares the
// IC place is empty and the cash fare takes the whole fare place.
struct TicketCell
{
    int ticket = 0; // 1-based
    QRect number;
    QRect ic;
    QRect cash;
    bool operator==(const TicketCell &) const = default;
};
// The tickets of page `page` (0-based), in rows of ten from the left.
QList<TicketCell> page(int page, int tickets, bool icFares);

// The labels at the left of each row of a page: 整理券 beside the numbers,
// 運賃, or IC and 現金 beside the two tiers.
struct RowLabel
{
    QString text;
    QRect rect;
};
QList<RowLabel> rowLabels(int rows, bool icFares);
// How many rows the page's tickets fill.
int rowsUsed(int ticketsOnPage);

// "1/2"; empty when there is only one page.
QString pageMark(int page, int pages);

// The lines the name cycles through below it: English, then Chinese
// (simplified, else traditional), then Korean, leaving out what is empty.
QStringList languageLines(const QString &english, const QString &simplifiedChinese,
                          const QString &traditionalChinese, const QString &korean);

// A fare as the board shows it, by the fare cells' zero rule: an unissued
// ticket's 0 is blank under the usual rule.
QString fareText(std::int16_t fare, std::int16_t zeroMode);

} // namespace LcdLayout
