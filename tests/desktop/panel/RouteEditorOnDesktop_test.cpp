// A route made from nothing in 路線データの編集 under the window manager,
// with real keys and one paste of the fare triangle, then set on the panel
// and read off the real board stop by stop.
#include "tests/desktop/panel/DesktopSessionHolder.h"
#include "tests/desktop/panel/ProgramOnEmptyFolder.h"

#include "tests/desktop/support/XClicker.h"
#include "tests/sound/FakeSpeechEngine.h"

#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "route/ui/RouteEditorWindow.h"
#include "route/ui/SheetTable.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Six stops in three fare zones, and the chart a printed table would give.
const int Zones[6] = {1, 1, 2, 2, 3, 3};
const int Chart[3][3] = {{150, 200, 260}, {200, 150, 200}, {260, 200, 150}};
const char *const ChartText = "150\t200\t260\n\t150\t200\n\t\t150\n";

class RouteEditorOnDesktop : public ProgramOnEmptyFolder
{
protected:
    void type(const char *key)
    {
        input->key(key);
        QTest::qWait(40);
    }
    void control(const char *key)
    {
        input->keyWithControl(key);
        QTest::qWait(60);
    }

    void activate(QWidget &window) { ProgramOnDesktop::activate(window, *input); }

    int cell(int ticket) const { return program->board().Degit(ticket)->Value().toInt(); }

};

TEST_F(RouteEditorOnDesktop, ARouteTypedAndPastedShowsTheChartsFaresOnTheBoard)
{
    frmCtl &panel = program->panel();
    activate(panel);
    input->rightClickAt(panelBackground(panel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.panelMenu()->isVisible(); })) << "the panel's menu did not open";
    QAction *editor = nullptr;
    for (QAction *action : panel.panelMenu()->actions())
        if (action->text() == QStringLiteral("路線データの編集..."))
            editor = action;
    ASSERT_NE(editor, nullptr);
    input->clickAt(panel.panelMenu()->mapToGlobal(panel.panelMenu()->actionGeometry(editor).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.panelMenu()->isVisible(); }));
    RouteEditorWindow &window = program->routeEditor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); })) << "the editor did not open";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    activate(window);

    // 系統番号 7, then the names down the first column and the zones down the fourth
    input->key("n", true);
    QTest::qWait(60);
    type("7");
    control("1");
    ASSERT_TRUE(window.stopTable()->hasFocus());
    for (const char *digit : {"1", "2", "3", "4", "5", "6"}) {
        type("s");
        type(digit);
        type("Return");
    }
    for (int i = 0; i < 3; ++i)
        type("Right");
    for (int i = 0; i < 6; ++i)
        type("Up");
    for (int zone : Zones) {
        type(QByteArray::number(zone).constData());
        type("Return");
    }
    ASSERT_EQ(window.document().stops.size(), 6) << "six stops typed";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window.document().stops[i].name, QStringLiteral("s%1").arg(i + 1));
        EXPECT_EQ(window.document().stops[i].zone, Zones[i]);
        EXPECT_EQ(window.document().ticketAt(i), i + 1) << "numbered automatically";
    }

    // the chart, copied from a spreadsheet, pasted in one go
    QApplication::clipboard()->setText(QString::fromLatin1(ChartText));
    control("2");
    ASSERT_TRUE(window.triangleTable()->hasFocus());
    control("v");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.document().zoneCount() == 3; })) << "the chart was not pasted";

    // the board previews the stop chosen, and gives the panel's board back after
    control("1");
    for (int i = 0; i < 3; ++i)
        type("Up"); // from the empty row below the stops to stop 4
    input->key("p", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return operationState().RowCount == 6; })) << "no preview";
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell(1) == Chart[0][1] && cell(4) == Chart[1][1]; }))
        << "stop 4 previewed: " << cell(1) << " " << cell(4);
    input->key("p", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return operationState().RowCount == 0; })) << "the panel's route is back";

    control("s");
    const QString fare = routes.filePath(QStringLiteral("7.hy3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(fare); })) << "not saved";
    EXPECT_TRUE(QFile::exists(routes.filePath(QStringLiteral("7tp.csv")))) << "starter announcements";
    EXPECT_FALSE(window.windowTitle().endsWith(u'*'));

    // closed (nothing left unsaved: no question), set on the panel and
    // stepped through: every fare is the chart's
    control("w");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); })) << "the editor did not close";
    activate(panel);
    for (const char *key : {"k", "7", "s", "1", "r"})
        type(key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return operationState().RowCount == 6 && cell(1) == Chart[0][0]; }, 15000))
        << "the route was not set: " << operationState().RowCount << " " << cell(1) << " "
        << operationState().RouteNumber.toStdString() << " " << QApplication::activeWindow()->windowTitle().toStdString() << " "
        << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QLabel *>() ? QApplication::activeModalWidget()->findChild<QLabel *>()->text().toStdString() : "modal" : "");
    for (int stop = 0; stop < 6; ++stop) {
        if (stop > 0)
            type("Right");
        ASSERT_TRUE(QTest::qWaitFor([&] { return operationState().CurrentRow == stop; }));
        QTest::qWait(50);
        for (int ticket = 1; ticket <= 7; ++ticket) {
            const int expected = ticket <= stop + 1 ? Chart[Zones[ticket - 1] - 1][Zones[stop] - 1] : 0;
            EXPECT_EQ(cell(ticket), expected) << "stop " << stop + 1 << " ticket " << ticket;
        }
    }
    EXPECT_EQ(cell(1), Chart[0][2]);
}

} // namespace
