#pragma once

#include <QTableWidget>

// A table that keys like a spreadsheet: arrows move, typing or F2 edits,
// Enter ends the edit and goes down, Tab goes right, Delete empties the
// chosen cells. The cells' meaning is the owner's: Delete is only asked for.
class SheetTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit SheetTable(QWidget *parent = nullptr);

    // The chosen cells as one rectangle: top-left and bottom-right (the
    // current cell alone when nothing is chosen).
    QRect chosenCells() const { return chosenCells(*this); }
    // The same of any table (the editor's read-only fare grid is a plain one).
    static QRect chosenCells(const QTableWidget &table);

signals:
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveDown();
};
