/*
 * Checks how the LCD board divides its ticket grid and what texts it puts there, without drawing
 * anything. Pages are counted from 0 and tickets from 1; page() gives the cells of one page, each
 * with a rectangle for the number, the cash fare and, with IC fares, the IC fare. The row labels
 * must line up with those same tiers. The remaining cases turn page numbers, stop names and fares
 * into the text shown.
 */
#include "tests/QtPrinters.h"

#include "board/LcdLayout.h"

#include <gtest/gtest.h>

// Tickets fall into pages of ten a row: five rows with one fare a ticket,
// three rows with the IC and the cash fare.
TEST(LcdLayout, TicketsFallIntoPagesOfRowsOfTen)
{
    // A page holds 5 x 10 = 50 tickets, or 3 x 10 = 30 with IC fares. Forty-five tickets with IC
    // fares make two pages: 30 on the first, 15 on the last, which starts at 30 + 1 = 31. No
    // tickets make one page with no cells.
    struct Row { const char *name; int tickets; bool ic; int pages; int onLastPage; int firstOfLast; };
    const Row rows[] = {
        {"no tickets still shows a page", 0, false, 1, 0, 0},
        {"one ticket", 1, false, 1, 1, 1},
        {"route 12's ten", 10, false, 1, 10, 1},
        {"a page exactly full", 50, false, 1, 50, 1},
        {"one beyond a page", 51, false, 2, 1, 51},
        {"ninety", 90, false, 2, 40, 51},
        {"the most a route issues", 150, false, 3, 50, 101},
        {"ten with IC fares", 10, true, 1, 10, 1},
        {"thirty with IC fares fill a page", 30, true, 1, 30, 1},
        {"forty-five with IC fares", 45, true, 2, 15, 31},
        {"ninety with IC fares", 90, true, 3, 30, 61},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(LcdLayout::pageCount(row.tickets, row.ic), row.pages) << row.name;
        const QList<LcdLayout::TicketCell> last = LcdLayout::page(row.pages - 1, row.tickets, row.ic);
        EXPECT_EQ(last.size(), row.onLastPage) << row.name;
        // first() must not be called on an empty list, which the row without tickets gives.
        if (!last.isEmpty()) {
            EXPECT_EQ(last.first().ticket, row.firstOfLast) << row.name;
        }
        EXPECT_TRUE(LcdLayout::page(row.pages, row.tickets, row.ic).isEmpty()) << row.name << ": past the last page";
        EXPECT_TRUE(LcdLayout::page(-1, row.tickets, row.ic).isEmpty()) << row.name;
    }
}

TEST(LcdLayout, EveryCellOfAPageLiesInTheGridApartFromTheOthers)
{
    for (const bool ic : {false, true}) {
        const QList<LcdLayout::TicketCell> cells = LcdLayout::page(0, 150, ic);
        // Stops here if the page is short, because cells are reached by index further down.
        ASSERT_EQ(cells.size(), LcdLayout::ticketsPerPage(ic));
        QList<QRect> taken;
        for (const LcdLayout::TicketCell &cell : cells) {
            const QList<QRect> parts = ic ? QList<QRect>{cell.number, cell.ic, cell.cash} : QList<QRect>{cell.number, cell.cash};
            for (const QRect &part : parts) {
                // Looked at first because a null rectangle intersects nothing and would pass the
                // overlap check unnoticed.
                EXPECT_FALSE(part.isEmpty()) << cell.ticket;
                EXPECT_TRUE(LcdLayout::gridRect().contains(part)) << cell.ticket << (ic ? " with IC" : "");
                // Each part meets only those taken before it, so every pair is compared once, the
                // tiers of one ticket included.
                for (const QRect &other : taken)
                    EXPECT_FALSE(other.intersects(part)) << cell.ticket << " overlaps another cell";
                taken << part;
            }
            if (!ic) {
                EXPECT_TRUE(cell.ic.isEmpty()) << "no IC place without IC fares";
            }
        }
        // Ten across, read from the left: ticket 11 is under ticket 1.
        EXPECT_EQ(cells[10].number.left(), cells[0].number.left());
        EXPECT_GT(cells[10].number.top(), cells[0].cash.bottom());
        EXPECT_GT(cells[1].number.left(), cells[0].number.right());
    }
    // The IC tier is above the cash tier of the same ticket.
    const LcdLayout::TicketCell first = LcdLayout::page(0, 1, true).first();
    EXPECT_LT(first.ic.bottom(), first.cash.top());
    EXPECT_LT(first.number.bottom(), first.ic.top());
}

TEST(LcdLayout, RowsAreLabelledByTheirTiers)
{
    // Each row gives one label a tier, from the top down. Nine rows asked for with IC fares are
    // held to the three that fit, so 3 x 3 = 9 labels come back.
    struct Row { const char *name; int rows; bool ic; QStringList texts; };
    const Row rows[] = {
        {"one row of one fare", 1, false, {"整理券", "運賃"}},
        {"two rows of one fare", 2, false, {"整理券", "運賃", "整理券", "運賃"}},
        {"one row with IC fares", 1, true, {"整理券", "IC", "現金"}},
        {"more rows than fit", 9, true, {"整理券", "IC", "現金", "整理券", "IC", "現金", "整理券", "IC", "現金"}},
        {"nothing to label", 0, false, {}},
    };
    for (const Row &row : rows) {
        QStringList texts;
        for (const LcdLayout::RowLabel &label : LcdLayout::rowLabels(row.rows, row.ic))
            texts << label.text;
        EXPECT_EQ(texts, row.texts) << row.name;
    }
    // Each label is level with its tier.
    const LcdLayout::TicketCell first = LcdLayout::page(0, 1, true).first();
    const QList<LcdLayout::RowLabel> labels = LcdLayout::rowLabels(1, true);
    EXPECT_EQ(labels[1].rect.top(), first.ic.top());
    EXPECT_EQ(labels[2].rect.top(), first.cash.top());
    // Tens are rounded up, so 11 tickets use 2 rows. No tickets use no row, although they still
    // have a page.
    EXPECT_EQ(LcdLayout::rowsUsed(0), 0);
    EXPECT_EQ(LcdLayout::rowsUsed(11), 2);
    EXPECT_EQ(LcdLayout::rowsUsed(30), 3);
}

TEST(LcdLayout, PageMarkShowsOnlyWithMoreThanOnePage)
{
    // The index counts from 0 and the mark from 1; a single page gives an empty text.
    EXPECT_EQ(LcdLayout::pageMark(0, 1), QString());
    EXPECT_EQ(LcdLayout::pageMark(0, 2), QStringLiteral("1/2"));
    EXPECT_EQ(LcdLayout::pageMark(1, 2), QStringLiteral("2/2"));
    EXPECT_EQ(LcdLayout::pageMark(2, 3), QStringLiteral("3/3"));
}

TEST(LcdLayout, TheNameCyclesThroughTheLanguagesTheDataHas)
{
    // Lines come in the order English, Chinese, Korean. Each name is trimmed first and dropped if
    // nothing is left; the traditional name counts only where there is no simplified one.
    struct Row { const char *name; const char *en, *hans, *hant, *ko; QStringList lines; };
    const Row rows[] = {
        {"all four: Chinese once, simplified", "Hommachi 2-chome", "本町二丁目", "本町二丁目站", "혼마치 2초메",
         {"Hommachi 2-chome", "本町二丁目", "혼마치 2초메"}},
        {"traditional when there is no simplified", "Kita", "", "北台車庫站", "", {"Kita", "北台車庫站"}},
        {"English alone", "City Hall", "", "", "", {"City Hall"}},
        {"Korean alone", "", "", "", "시청", {"시청"}},
        {"blanks are no name", "  ", " ", "", "\t", {}},
        {"none", "", "", "", "", {}},
        {"blanks around are dropped", " Station ", "", "", "", {"Station"}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(LcdLayout::languageLines(QString::fromUtf8(row.en), QString::fromUtf8(row.hans),
                                           QString::fromUtf8(row.hant), QString::fromUtf8(row.ko)),
                  row.lines)
            << row.name;
}

TEST(LcdLayout, FaresFollowTheCellsZeroRule)
{
    // Rules 0 and 2 both leave 0 blank and differ at -1, which rule 0 shows as it is and rule 2 as
    // 0. The two limits of the 16-bit fare show that up to six characters come through without a
    // cut.
    struct Row { const char *name; std::int16_t fare; std::int16_t zeroMode; const char *text; };
    const Row rows[] = {
        {"a fare", 230, 0, "230"},
        {"an unissued ticket is blank", 0, 0, ""},
        {"or 0 under rule 1", 0, 1, "0"},
        {"-1 shows itself under rule 0", -1, 0, "-1"},
        {"-1 shows 0 under rule 2", -1, 2, "0"},
        {"0 blank under rule 2", 0, 2, ""},
        {"everything 0 under rule 3", -1, 3, "0"},
        {"the largest fare whole", 32767, 0, "32767"},
        {"the lowest whole", -32768, 0, "-32768"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(LcdLayout::fareText(row.fare, row.zeroMode), QString::fromLatin1(row.text)) << row.name;
}
