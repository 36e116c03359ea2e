/*
 * Drives a shown route editor window with key events, as a user would, and checks what comes out:
 * the document, the tables, the clipboard, the message boxes and the saved files. The fixture
 * builds the window over a temporary folder, and key() and typeCell() send each stroke to
 * whichever widget has the focus. A test therefore gives a table the focus and sets the current
 * cell before it types. A handler for a modal box has to be in place before the action that opens
 * the box.
 */
#include "tests/QtPrinters.h"
#include "tests/WhenModalOpens.h"

#include "route/RouteFiles.h"
#include "route/ui/RouteEditorWindow.h"
#include "route/ui/SheetTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RouteEditorWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder comes through a callback that reads the fixture, so the window must not
        // outlive it; TearDown resets the window while the folder still exists.
        window = std::make_unique<RouteEditorWindow>([this] { return folder.path(); }, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Without an active window QApplication::focusWidget() is null and key() would have no
        // target, so a failed wait stops the test here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset(); // no close: nothing is asked
    }

    // The text must match exactly. FAIL returns from this helper alone, so the calling handler
    // carries on after it.
    static void clickButton(QWidget *box, const char *text)
    {
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->text() == QString::fromUtf8(text)) {
                button->click();
                return;
            }
        FAIL() << "no button " << text;
    }

    // A key to the widget with the focus; an edit that Enter ends is
    // committed from the event loop, so that runs too.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    }
    // Typed as a user types: the first key opens the cell's editor, which
    // takes the rest; Enter ends it.
    void typeCell(const QString &text)
    {
        // One character per call, so that the focus is looked up again each time: the first goes
        // to the table, the next to the editor it opened. A single keyClicks with the whole text
        // would send everything to the table.
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        key(Qt::Key_Return);
    }
    QStringList problems() const
    {
        QStringList lines;
        for (int i = 0; i < window->problemList()->count(); ++i)
            lines << window->problemList()->item(i)->text();
        return lines;
    }

    QTemporaryDir folder;
    std::unique_ptr<RouteEditorWindow> window;
};

TEST_F(RouteEditorWindowTest, KeysEditFillClearMoveAndUndoLikeASpreadsheet)
{
    SheetTable *stops = window->stopTable();
    stops->setFocus();
    stops->setCurrentCell(0, 0);
    // seen[0] is the untouched document and seen[n] the one after step n. The undo loop at the end
    // pairs each Ctrl+Z with one entry, so a step may hold only a single undoable edit.
    QList<RouteDocument> seen{window->document()};
    const auto step = [&](const std::function<void()> &act) {
        act();
        // A failed ASSERT leaves just this lambda, and the unchanged document is then not
        // recorded.
        ASSERT_NE(window->document(), seen.last()) << "the keys changed nothing";
        seen << window->document();
    };
    step([&] { typeCell(QStringLiteral("a")); });
    step([&] { typeCell(QStringLiteral("b")); });
    step([&] { typeCell(QStringLiteral("c")); });
    ASSERT_EQ(window->document().stops.size(), 3);
    EXPECT_EQ(stops->currentRow(), 3) << "Enter goes down";
    EXPECT_EQ(window->document().ticketNumbers(), (QList<std::int16_t>{1, 2, 3}));

    // 区界 2 of the first stop: the chart has no such row yet, and says so at row 1
    stops->setCurrentCell(0, 3);
    step([&] { typeCell(QStringLiteral("2")); });
    EXPECT_TRUE(problems().first().startsWith(QStringLiteral("行 1: 区界 2"))) << problems().first().toStdString();
    // fill down the zone over all three stops
    stops->setCurrentCell(0, 3);
    // Selecting alters no document, so these two keys stay outside step(), which would fail on
    // them. From row 0 they extend the selection to rows 0 to 2, and Ctrl+D copies the top zone
    // down.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    step([&] { key(Qt::Key_D, Qt::ControlModifier); });
    for (const RouteStop &stop : window->document().stops)
        EXPECT_EQ(stop.zone, 2);
    // a typed ticket number, Tab to the right, Delete back to automatic
    stops->setCurrentCell(1, 2);
    step([&] { typeCell(QStringLiteral("1")); });
    // An automatic number counts on from the one above, typed or not: the second stop is now 1, so
    // the third drops from 3 to 2.
    EXPECT_EQ(window->document().ticketNumbers(), (QList<std::int16_t>{1, 1, 2}));
    stops->setCurrentCell(1, 2);
    step([&] { key(Qt::Key_Delete); });
    EXPECT_FALSE(window->document().stops[1].ticket.has_value());
    // insert, move, remove
    stops->setCurrentCell(1, 0);
    step([&] { key(Qt::Key_Insert, Qt::ControlModifier); });
    EXPECT_EQ(window->document().stops.size(), 4);
    // The new stop goes in at the current row, 1, and pushes b down to 2; Alt+Up then brings b
    // back to 1.
    EXPECT_EQ(window->document().stops[2].name, QStringLiteral("b"));
    stops->setCurrentCell(2, 0);
    step([&] { key(Qt::Key_Up, Qt::AltModifier); });
    EXPECT_EQ(window->document().stops[1].name, QStringLiteral("b"));
    // With Ctrl the key removes a whole stop, where plain Delete above emptied one cell.
    step([&] { key(Qt::Key_Delete, Qt::ControlModifier); });
    EXPECT_EQ(window->document().stops.size(), 3);
    // a chart pasted into the triangle, and copied out the same
    window->triangleTable()->setFocus();
    window->triangleTable()->setCurrentCell(0, 0);
    // The second row starts with an empty cell, the one below the diagonal. Copied out later it
    // reads 200, the same as its mirror cell in the first row.
    QApplication::clipboard()->setText(QStringLiteral("150\t200\n\t150\n"));
    step([&] { key(Qt::Key_V, Qt::ControlModifier); });
    EXPECT_EQ(window->document().zoneFare(2, 2), 150);
    EXPECT_EQ(window->fareGrid()->item(2, 0)->text(), QStringLiteral("150"));
    window->triangleTable()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("150\t200\n200\t150\n"));

    // undone key by key, every document comes back in turn; then redone
    for (qsizetype i = seen.size() - 2; i >= 0; --i) {
        key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(window->document(), seen[i]) << "after undoing step " << i + 1;
    }
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->document(), seen[1]);
}

// Text a cell refuses changes nothing: typed in the empty row under the
// last stop it adds no stop and leaves nothing to undo.
TEST_F(RouteEditorWindowTest, ARefusedCellBelowTheLastStopAddsNoStop)
{
    SheetTable *stops = window->stopTable();
    stops->setFocus();
    stops->setCurrentCell(0, 0);
    typeCell(QStringLiteral("a"));
    const RouteDocument typed = window->document();
    ASSERT_EQ(typed.stops.size(), 1);

    stops->setCurrentCell(1, 3); // 区界 of the empty row under the stop
    typeCell(QStringLiteral("x"));
    EXPECT_FALSE(window->statusBar()->currentMessage().isEmpty()) << "the refusal is told";
    EXPECT_EQ(window->document(), typed);
    // Had the refusal left an undo entry, this single Ctrl+Z would use it up and stop a would
    // remain.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->document().stops.isEmpty()) << "the undo took back the typed stop, not a refused one";
}

TEST_F(RouteEditorWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    window->stopTable()->setFocus();
    window->stopTable()->setCurrentCell(0, 0);
    typeCell(QStringLiteral("a"));
    QString asked;
    // Set before close(), which does not return until the box is answered.
    whenModalOpens([&](QWidget *box) {
        asked = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, "キャンセル");
    });
    window->close();
    EXPECT_TRUE(asked.contains(QStringLiteral("保存しますか"))) << asked.toStdString();
    EXPECT_TRUE(window->isVisible());
    whenModalOpens([&](QWidget *box) { clickButton(box, "保存しない"); });
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RouteEditorWindowTest, ASaveThatFailsKeepsTheOldFilesAndSaysWhy)
{
    window->stopTable()->setFocus();
    window->stopTable()->setCurrentCell(0, 0);
    typeCell(QStringLiteral("a"));
    typeCell(QStringLiteral("b"));
    // The saved files are named after this field: 9.hy3 here, 9tt.csv further down.
    QTest::keyClicks(window->findChild<QLineEdit *>(), QStringLiteral("9"));
    window->stopTable()->setFocus();
    key(Qt::Key_S, Qt::ControlModifier);
    const QString fare = QDir(folder.path()).filePath(QStringLiteral("9.hy3"));
    ASSERT_TRUE(QFile::exists(fare)) << "saved into the fare folder";
    EXPECT_FALSE(window->windowTitle().endsWith(u'*'));
    QFile file(fare);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // A folder of that name cannot be written as a file. That mkdir succeeds also shows that the
    // first save, with no times entered, made no timetable.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("9tt.csv"))); // the timetable's name is taken
    // Times give the next save a timetable to write, which is the part that has to fail.
    window->stopTable()->setCurrentCell(0, 5);
    typeCell(QStringLiteral("7:00"));
    window->stopTable()->setCurrentCell(1, 4);
    typeCell(QStringLiteral("7:10"));
    ASSERT_TRUE(window->document().stops[1].arrival.has_value());
    QString said;
    whenModalOpens([&](QWidget *box) {
        said = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(said.contains(QStringLiteral("元のファイルはそのままです"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("9tt.csv"))) << said.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the timetable was blocked, but the fare file must keep its bytes too.
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(window->windowTitle().endsWith(u'*')) << "still unsaved";
}

} // namespace
