// GTFSから取り込む alone on a feed, offscreen, as gtfs_memory_bench runs it
// in a process of its own for its peak memory: it opens FEED, waits for the
// list, chooses pattern 1 of ROUTE as the tree's current item and ends once
// the pattern's preview is shown (exit 0; 1 when there is none).
//
//   gtfs_dialog_peak FEED ROUTE
#include "gtfs/ui/GtfsImportDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Pattern 1 of the route whose title ends in "(ROUTE)", or none.
QTreeWidgetItem *firstPattern(QTreeWidget *tree, const QString &route)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(0).endsWith(u'(' + route + u')') && item->childCount() > 0)
            return item->child(0);
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QTemporaryDir folder;
    GtfsImportDialog dialog([&folder] { return folder.path(); });
    dialog.show();
    const QString route = QString::fromLocal8Bit(argv[2]);
    QObject::connect(&dialog, &GtfsImportDialog::feedLoaded, &dialog, [&] {
        QTreeWidgetItem *pattern = firstPattern(dialog.patternTree(), route);
        if (!pattern)
            app.exit(1);
        dialog.patternTree()->setCurrentItem(pattern);
    });
    // Whether the preview comes at once or after a read of the route, it is
    // there once nothing is read and a pattern is chosen.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (dialog.loading() || !dialog.patternTree()->currentItem())
            return;
        app.exit(dialog.fareGrid()->rowCount() > 0 && dialog.importButton()->isEnabled() ? 0 : 1);
    });
    poll.start();
    dialog.openFeed(QString::fromLocal8Bit(argv[1]));
    return app.exec();
}
