/*
 * Shows stops of an edited route through the panel's own FareTable and OperationState, then checks
 * that both are put back. The preview reports each row to show through a callback, and the test
 * notes what the table holds at that moment. The restore happens when the preview is destroyed,
 * hence the inner block.
 */
#include "tests/QtPrinters.h"

#include "route/RoutePreview.h"
#include "route/RouteText.h"

#include <gtest/gtest.h>

namespace {

TEST(RoutePreviewTest, TheEditedStopIsShownAndThePanelsRouteComesBack)
{
    FareTable table;
    OperationState state;
    FareRow panelRow;
    panelRow.StopName = QStringLiteral("パネルの停留所");
    panelRow.TicketNumber = 4;
    panelRow.columns[3] = 310;
    table.SetFareRow(2, panelRow);
    state.RowCount = 9;
    state.CurrentRow = 1;
    const FareTable before = table;

    QList<std::int16_t> shown;
    QList<QString> names;
    QList<std::int16_t> fare1;
    {
        RoutePreview preview(table, state, [&](std::int16_t row) {
            shown << row;
            names << table(row).StopName;
            fare1 << table(row).Column(1);
        });
        RouteDocument doc;
        RouteText::pasteStops(doc, 0, 0, QStringLiteral("甲\t\t\t1\n乙\t\t\t2\n丙\t\t\t2\n"));
        RouteText::pasteTriangle(doc, 1, 1, QStringLiteral("150\t230\n\t150\n"));
        preview.showStop(doc, 2);
        EXPECT_TRUE(preview.active());
        EXPECT_EQ(state.RowCount, 3);
        EXPECT_EQ(table(4), FareRow()) << "rows past the edited route are empty";
        doc.setZoneFare(1, 2, 250); // an edit not saved shows at once
        preview.showStop(doc, 1);
    } // the editor closes: the preview ends
    // showStop() counts from 0 and the table from 1, so stops 2 and 1 give rows 3 and 2. The last
    // 2 comes from the restore: CurrentRow 1 shows the panel's row 2.
    EXPECT_EQ(shown, (QList<std::int16_t>{3, 2, 2}));
    EXPECT_EQ(names, (QList<QString>{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("パネルの停留所")}));
    EXPECT_EQ(fare1, (QList<std::int16_t>{230, 250, 0}));
    EXPECT_EQ(state.RowCount, 9);
    EXPECT_EQ(state.CurrentRow, 1);
    for (int r = 1; r <= FareTable::RowCapacity; ++r)
        ASSERT_EQ(table(r), before(r)) << "row " << r;
}

} // namespace
