// GTFSから取り込む under the window manager, opened from the panel's menu and
// worked with real clicks: the feed listed, a pattern clicked and its route
// read on the worker with its bar and 中止, and 取り込む writing the route.
#include "tests/desktop/panel/DesktopSessionHolder.h"
#include "tests/desktop/panel/ProgramOnEmptyFolder.h"

#include "tests/desktop/support/XClicker.h"

#include "gtfs/ui/GtfsImportDialog.h"
#include "operation/ui/frmCtl.h"
#include "platform/ui/Lk3FolderDlg.h"
#include "program/Program.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeWidget>

#include <atomic>

namespace {

class GtfsImportOnDesktop : public ProgramOnEmptyFolder
{
protected:
    void TearDown() override
    {
        setFolderChooser({});
        ProgramOnEmptyFolder::TearDown();
    }

    // The menu's entry, clicked through the X server.
    GtfsImportDialog *openFromMenu()
    {
        frmCtl &panel = program->panel();
        activate(panel, *input);
        input->rightClickAt(panelBackground(panel));
        if (!QTest::qWaitFor([&] { return panel.panelMenu()->isVisible(); }))
            return nullptr;
        for (QAction *action : panel.panelMenu()->actions()) {
            if (action->text() == QStringLiteral("GTFSから取り込む..."))
                input->clickAt(panel.panelMenu()->mapToGlobal(panel.panelMenu()->actionGeometry(action).center()));
        }
        GtfsImportDialog *dialog = &program->gtfsImportDialog();
        if (!QTest::qWaitFor([&] { return dialog->isVisible(); }) || !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }

    // Pattern 1 of route 12 outbound, clicked in the list.
    void clickRoute12(GtfsImportDialog &dialog)
    {
        QTreeWidget *tree = dialog.patternTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0).endsWith(QStringLiteral("(R12_out)"))) {
                QTreeWidgetItem *pattern = tree->topLevelItem(i)->child(0);
                tree->scrollToItem(pattern);
                input->clickAt(tree->viewport()->mapToGlobal(tree->visualItemRect(pattern).center()));
            }
        }
    }

};

TEST_F(GtfsImportOnDesktop, APatternClickedIsReadWithItsBarThenImported)
{
    GtfsImportDialog *dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr) << "the dialog did not open from the panel's menu";
    // The route's read is held until the test lets it go, so that it can be seen.
    std::atomic_bool release = false;
    GtfsImportDialog::FeedLoad load;
    load.route = [&](const QString &path, const QByteArray &trip, GtfsTable::Encoding encoding, const std::atomic_bool &cancel,
                     const GtfsFeedLoad::Progress &progress) {
        while (!cancel && !release)
            QThread::msleep(1);
        return GtfsFeedLoad::route(path, trip, encoding, cancel, progress);
    };
    dialog->setFeedLoad(load);
    setFolderChooser([](const FolderChooserRequest &) { return QStringLiteral(GTFS_TEST_DATA "/minato"); });
    input->clickAt(XClicker::centreOf(*dialog->folderButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->loading() && dialog->patternTree()->topLevelItemCount() > 0; }, 20000))
        << dialog->messageLabel()->text().toStdString();

    // Stopped with 中止: nothing chosen, nothing to import; the list stays
    // where it was clicked while the bar comes and goes.
    const QPoint listAt = dialog->patternTree()->mapToGlobal(QPoint(0, 0));
    clickRoute12(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->loading(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cancelLoadButton()->isVisible(); }));
    EXPECT_TRUE(dialog->progressBar()->isVisible());
    EXPECT_EQ(dialog->messageLabel()->text(), QStringLiteral("系統 R12_out を読み込んでいます…"));
    EXPECT_FALSE(dialog->importButton()->isEnabled());
    input->clickAt(XClicker::centreOf(*dialog->cancelLoadButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->loading(); }, 20000));
    EXPECT_EQ(dialog->messageLabel()->text(), QStringLiteral("読み込みを中止しました。"));
    EXPECT_EQ(dialog->fareGrid()->rowCount(), 0);
    QTest::qWait(50); // a layout that moves comes meanwhile
    EXPECT_EQ(dialog->patternTree()->mapToGlobal(QPoint(0, 0)), listAt);

    // Clicked again and let go: the preview, then the files.
    clickRoute12(*dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->loading(); }));
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->loading(); }, 20000));
    EXPECT_FALSE(dialog->progressBar()->isVisible());
    EXPECT_EQ(dialog->fareGrid()->rowCount(), 8) << dialog->messageLabel()->text().toStdString();
    ASSERT_TRUE(dialog->importButton()->isEnabled()) << dialog->messageLabel()->text().toStdString();
    input->clickAt(XClicker::centreOf(*dialog->importButton()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(routes.filePath(QStringLiteral("12tt.csv"))); }, 10000))
        << dialog->messageLabel()->text().toStdString();
    EXPECT_TRUE(dialog->messageLabel()->text().startsWith(QStringLiteral("系統 12 を取り込みました。")))
        << dialog->messageLabel()->text().toStdString();
    for (const char *name : {"12.hy3", "12tp.csv", "readings.csv"})
        EXPECT_GT(QFileInfo(routes.filePath(QLatin1String(name))).size(), 0) << name;
}

} // namespace
