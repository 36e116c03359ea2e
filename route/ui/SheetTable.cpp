/*
 * Gives a table spreadsheet keys: Enter goes down a row whether or not a cell is being edited, and
 * Delete or Backspace only emits a signal, leaving the cells untouched.
 */
#include "route/ui/SheetTable.h"

#include <QKeyEvent>

SheetTable::SheetTable(QWidget *parent) : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
}

QRect SheetTable::chosenCells(const QTableWidget &table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    // With no current cell either, row and column are both -1, so callers can get a rectangle
    // outside the table.
    if (ranges.isEmpty())
        return QRect(table.currentColumn(), table.currentRow(), 1, 1);
    const QTableWidgetSelectionRange &r = ranges.first();
    // Columns are x and rows are y; both corners are inclusive, so columns 1 to 3 give a width of
    // 3.
    return QRect(QPoint(r.leftColumn(), r.topRow()), QPoint(r.rightColumn(), r.bottomRow()));
}

void SheetTable::moveDown()
{
    // On the last row the current cell stays put.
    if (currentRow() + 1 < rowCount())
        setCurrentCell(currentRow() + 1, currentColumn());
}

void SheetTable::keyPressEvent(QKeyEvent *event)
{
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            moveDown();
            return;
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            emit clearRequested();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void SheetTable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell being edited commits it with this hint: go on down,
    // as a spreadsheet does.
    const bool down = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableWidget::closeEditor(editor, down ? QAbstractItemDelegate::NoHint : hint);
    // Moves only after the base class has closed the editor.
    if (down)
        moveDown();
}
