// Starts the program as usual, then either enters a route on the keypad and
// starts its automatic run, or opens GTFSから取り込む on a feed and picks the
// first pattern of its first route, or opens 路線データの編集 on a fare file
// with the board previewing one of its stops.
#include "gtfs/ui/GtfsImportDialog.h"
#include "operation/AutoRun.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "route/ui/RouteEditorWindow.h"
#include "route/ui/SheetTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QPushButton>
#include <QTreeWidget>

// The three options are handled one after another, not as alternatives, so several can be given in
// one start. Each works through the program's own buttons and windows, and all of it happens
// before the event loop begins; with no option the program just opens.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"run", "Run this route automatically.", "route"});
    parser.addOption({"speed", "The run's speed: 1, 2, 5, 10 or 60.", "speed", "10"});
    parser.addOption({"import", "Open the import dialog on this feed.", "feed"});
    parser.addOption({"edit", "Open the route editor on this fare file.", "file"});
    parser.addOption({"stop", "The stop the board previews (1-based).", "stop", "1"});
    parser.process(app);

    Program program;
    program.startUp();
    if (parser.isSet("run")) {
        frmCtl &panel = program.panel();
        panel.CommandButton1(10)->click();
        // A digit's value is also its button's index, so "12" clicks button 1, then button 2. The
        // route must be digits only, as digitValue gives -1 for other characters.
        for (QChar digit : parser.value("run"))
            panel.CommandButton1(digit.digitValue())->click();
        panel.CommandButton1(11)->click();
        panel.CommandButton1(1)->click();
        program.showAutoRun();
        AutoRunWindow *window = panel.autoRunWindow();
        const int speed = parser.value("speed").toInt();
        // A speed's place in the list is its button's index. A value not in the list clicks
        // nothing and leaves the window's speed as it was.
        for (std::size_t i = 0; i < AutoRun::Speeds.size(); ++i) {
            if (AutoRun::Speeds[i] == speed)
                window->speedButton(static_cast<int>(i))->click();
        }
        window->startButton()->click();
    }
    if (parser.isSet("import")) {
        GtfsImportDialog &dialog = program.gtfsImportDialog();
        program.showGtfsImport();
        // Connected before openFeed, so the signal is caught even if it comes during that call.
        QObject::connect(&dialog, &GtfsImportDialog::feedLoaded, &dialog, [&dialog] {
            QTreeWidget *tree = dialog.patternTree();
            // A feed without routes, or whose first route has no patterns, leaves the selection
            // alone.
            if (tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->childCount() > 0)
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        });
        dialog.openFeed(parser.value("import"));
    }
    if (parser.isSet("edit")) {
        RouteEditorWindow &editor = program.routeEditor();
        program.showRouteEditor();
        if (editor.openFile(parser.value("edit"))) {
            // Stops count from 1 and rows from 0: stop 3 is row 2.
            editor.stopTable()->setCurrentCell(parser.value("stop").toInt() - 1, 0);
            editor.previewCheck()->setChecked(true);
        }
    }
    return app.exec();
}
