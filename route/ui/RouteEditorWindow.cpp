/*
 * Runs the window in which a route's stops and fare chart are edited, checked and saved. The route
 * lives in m_history; the tables only mirror it. A change made in a widget goes through edit,
 * which applies it to the history and then calls refresh to check the document again and refill
 * the widgets from it. m_refreshing is set meanwhile, so that the refilling is not taken for
 * typing. Opening and starting a route replace the history's document, and saving ends in saveTo,
 * which writes only after the number, the folder and the problems found have passed.
 */
#include "route/ui/RouteEditorWindow.h"

#include "platform/UserFolders.h"
#include "route/RouteFiles.h"
#include "route/RouteText.h"
#include "route/ui/SheetTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("路線データの編集");
const QColor OverrideColour(255, 236, 160); // a fare the chart does not give
const QColor ProblemColour(255, 190, 190);
const QColor MirrorColour(235, 235, 235);   // the other half of the chart: the same cells

// Gives the cell's item, creating it on first use; setItem hands it to the table, which deletes
// it. Later refreshes reuse the same item and only change its text and colours.
QTableWidgetItem *itemAt(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

// A problem as the list and the save's question show it: its row, then why.
QString problemLine(const RouteProblem &p)
{
    // Problem rows count from 0 and are shown from 1, so row 2 reads "行 3: ". A negative row
    // belongs to no stop and gets no prefix.
    return (p.row >= 0 ? QStringLiteral("行 %1: ").arg(p.row + 1) : QString()) + p.reason;
}

} // namespace

// Either callback may be empty, so the code tests each one before calling it. The widgets, menus
// and connections must all exist before the refresh at the end, which fills the tables and
// switches the undo and redo actions.
RouteEditorWindow::RouteEditorWindow(std::function<QString()> fareFolder, std::function<void(const QString &)> folderUse,
                                     QWidget *parent)
    : QMainWindow(parent), m_fareFolder(std::move(fareFolder)), m_folderUse(std::move(folderUse))
{
    setWindowTitle(Title);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *top = new QHBoxLayout;
    m_number = new QLineEdit(central);
    m_number->setMaxLength(5);
    m_number->setFixedWidth(80);
    auto *numberLabel = new QLabel(QStringLiteral("系統番号(&N)"), central);
    numberLabel->setBuddy(m_number);
    m_zones = new QSpinBox(central);
    m_zones->setRange(1, RouteDocument::MaxZones);
    auto *zonesLabel = new QLabel(QStringLiteral("区界の数(&Z)"), central);
    zonesLabel->setBuddy(m_zones);
    m_preview = new QCheckBox(QStringLiteral("運賃表示器で確かめる(&P)"), central);
    m_remakeTape = new QCheckBox(QStringLiteral("放送データを作り直す"), central);
    m_remakeTape->setToolTip(QStringLiteral("NNtp.csv があるときも、停留所名から作り直して書きます"));
    top->addWidget(numberLabel);
    top->addWidget(m_number);
    top->addSpacing(12);
    top->addWidget(zonesLabel);
    top->addWidget(m_zones);
    top->addSpacing(12);
    top->addWidget(m_preview);
    top->addWidget(m_remakeTape);
    top->addStretch();
    layout->addLayout(top);

    m_stops = new SheetTable(central);
    m_stops->setColumnCount(RouteText::StopFields);
    QStringList titles;
    for (int f = 0; f < RouteText::StopFields; ++f)
        titles << RouteText::fieldTitle(static_cast<RouteText::StopField>(f));
    m_stops->setHorizontalHeaderLabels(titles);
    m_stops->setAccessibleName(QStringLiteral("停留所"));
    m_triangle = new SheetTable(central);
    m_triangle->setAccessibleName(QStringLiteral("三角運賃表"));
    m_grid = new QTableWidget(central);
    // The grid shows fares worked out from the document, so it takes no typing; changes are made
    // in the two sheets.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnCount(RouteDocument::Tickets);
    m_grid->setAccessibleName(QStringLiteral("運賃表示器の運賃"));
    QStringList tickets;
    for (int t = 1; t <= RouteDocument::Tickets; ++t)
        tickets << QString::number(t);
    m_grid->setHorizontalHeaderLabels(tickets);
    m_grid->horizontalHeader()->setDefaultSectionSize(44);
    m_triangle->horizontalHeader()->setDefaultSectionSize(56);
    m_problems = new QListWidget(central);
    m_problems->setMaximumHeight(110);

    auto *upper = new QSplitter(Qt::Horizontal, central);
    // Puts a caption above a table. The wrapper begins as a child of the upper splitter, but
    // addWidget moves it to whichever splitter it is added to, which is how the grid's box ends up
    // in the vertical one.
    auto box = [&](const QString &caption, QWidget *inner) {
        auto *w = new QWidget(upper);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, w));
        l->addWidget(inner);
        return w;
    };
    upper->addWidget(box(QStringLiteral("停留所 (Ctrl+1)"), m_stops));
    upper->addWidget(box(QStringLiteral("三角運賃表: 区界から区界への運賃 (Ctrl+2)"), m_triangle));
    auto *splitter = new QSplitter(Qt::Vertical, central);
    splitter->addWidget(upper);
    splitter->addWidget(box(QStringLiteral("運賃表示器の運賃: 停留所 × 整理券番号 (黄色は例外の運賃、赤は直すところ) (Ctrl+3)"), m_grid));
    layout->addWidget(splitter, 1);
    layout->addWidget(m_problems);
    setCentralWidget(central);
    buildMenus();

    // The sheet and its label are captured by value, because the handlers outlive this loop.
    for (SheetTable *sheet : {m_stops, m_triangle}) {
        const QString label = sheet == m_stops ? QStringLiteral("停留所の変更") : QStringLiteral("運賃の変更");
        // itemChanged also fires when refresh sets a text or a colour. Without the test of
        // m_refreshing, filling the tables would start an edit for each cell, and each edit
        // another refresh.
        connect(sheet, &QTableWidget::itemChanged, this, [this, sheet, label](QTableWidgetItem *item) {
            if (m_refreshing)
                return;
            edit(label, [&](RouteDocument &doc) {
                QString error;
                if (!setCell(doc, sheet, item->row(), item->column(), item->text(), error))
                    statusBar()->showMessage(error, 8000);
            });
        });
        connect(sheet, &SheetTable::clearRequested, this, &RouteEditorWindow::clearCells);
    }
    connect(m_zones, &QSpinBox::valueChanged, this, [this](int zones) {
        if (!m_refreshing)
            edit(QStringLiteral("区界の数"), [=](RouteDocument &doc) { doc.setZoneCount(zones); });
    });
    // Needs no m_refreshing test: editingFinished comes from Enter or a lost focus, not from the
    // setText in refresh.
    connect(m_number, &QLineEdit::editingFinished, this, [this] {
        const QString number = m_number->text().trimmed();
        edit(QStringLiteral("系統番号"), [&](RouteDocument &doc) { doc.routeNumber = number; });
    });
    connect(m_stops, &QTableWidget::currentCellChanged, this, [this] { showPreview(); });
    connect(m_preview, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            showPreview();
        else
            emit previewEnded();
    });
    connect(m_problems, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int index = m_problems->row(item);
        // The list's rows match m_found one to one. The line saying there are no problems has no
        // entry there, and a problem with a negative row has no cell to go to, so both are
        // ignored.
        if (index < 0 || index >= m_found.size() || m_found[index].row < 0)
            return;
        const RouteProblem &p = m_found[index];
        // A ticket above 0 points to one fare in the grid, where ticket 1 is column 0; otherwise
        // the problem concerns the stop itself.
        if (p.ticket > 0) {
            m_grid->setCurrentCell(p.row, p.ticket - 1);
            m_grid->setFocus();
        } else {
            m_stops->setCurrentCell(p.row, 0);
            m_stops->setFocus();
        }
    });
    // Starts with one zone, the least the zone field can show. The history needs its document
    // before refresh reads it.
    RouteDocument first;
    first.setZoneCount(1);
    m_history.reset(first);
    refresh();
    resize(1100, 720);
}

// Disconnects the widgets whose signals the constructor tied to this window; m_grid is not among
// them because nothing of it was connected.
RouteEditorWindow::~RouteEditorWindow()
{
    // The fields go after the history: a focus lost on the way out (the
    // number field's editingFinished) must not reach it.
    for (QObject *field : std::initializer_list<QObject *>{m_number, m_zones, m_preview, m_stops, m_triangle, m_problems})
        field->disconnect(this);
}

// Called before the first refresh, which uses m_undo and m_redo. Undo and redo change the history
// directly instead of going through edit, so each calls refresh itself.
void RouteEditorWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("新規(&N)"), QKeySequence::New, this, &RouteEditorWindow::newRoute);
    file->addAction(QStringLiteral("開く(&O)..."), QKeySequence::Open, this, &RouteEditorWindow::openRoute);
    file->addAction(QStringLiteral("保存(&S)"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(QStringLiteral("名前を付けて保存(&A)..."), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("閉じる(&C)"), QKeySequence::Close, this, &QWidget::close);

    QMenu *editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    m_undo = editMenu->addAction(QStringLiteral("元に戻す(&U)"), QKeySequence::Undo, this, [this] {
        m_history.undo();
        refresh();
    });
    m_redo = editMenu->addAction(QStringLiteral("やり直し(&R)"), QKeySequence::Redo, this, [this] {
        m_history.redo();
        refresh();
    });
    // Ctrl+Y as spreadsheets have it, where the desktop's redo is another key
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    // setShortcuts replaces the keys the action already had, which is why the list begins with the
    // platform's own bindings.
    m_redo->setShortcuts(redoKeys);
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("コピー(&C)"), QKeySequence::Copy, this, &RouteEditorWindow::copyCells);
    editMenu->addAction(QStringLiteral("貼り付け(&P)"), QKeySequence::Paste, this, &RouteEditorWindow::pasteCells);
    editMenu->addAction(QStringLiteral("下へコピー(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), this, &RouteEditorWindow::fillDown);
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("停留所を挿入(&I)"), QKeySequence(Qt::CTRL | Qt::Key_Insert), this, &RouteEditorWindow::insertStop);
    editMenu->addAction(QStringLiteral("停留所を削除(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Delete), this, &RouteEditorWindow::removeStop);
    editMenu->addAction(QStringLiteral("停留所を上へ"), QKeySequence(Qt::ALT | Qt::Key_Up), this, [this] { moveStop(-1); });
    editMenu->addAction(QStringLiteral("停留所を下へ"), QKeySequence(Qt::ALT | Qt::Key_Down), this, [this] { moveStop(1); });

    QMenu *view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    // Gives the table a current cell if it has none, so that the arrow keys have a place to start
    // from.
    const auto goTo = [](QTableWidget *table) {
        table->setFocus();
        if (table->currentRow() < 0 && table->rowCount() > 0)
            table->setCurrentCell(0, 0);
    };
    view->addAction(QStringLiteral("停留所"), QKeySequence(Qt::CTRL | Qt::Key_1), this, [=, this] { goTo(m_stops); });
    view->addAction(QStringLiteral("三角運賃表"), QKeySequence(Qt::CTRL | Qt::Key_2), this, [=, this] { goTo(m_triangle); });
    view->addAction(QStringLiteral("運賃表示器の運賃"), QKeySequence(Qt::CTRL | Qt::Key_3), this, [=, this] { goTo(m_grid); });
}

// The way in for changes made through the widgets. Callers capture local variables by reference
// and read their error text straight after this returns, so the change has to run during the call
// and must not be kept for later. The refresh also renews m_found, which saveTo relies on.
void RouteEditorWindow::edit(const QString &label, const std::function<void(RouteDocument &)> &change)
{
    m_history.apply(label, change);
    // also after a refused cell: the table shows the document again
    refresh();
}

// Writes one cell's text into doc, which is the document handed to an edit, and not into the
// table. Table rows and columns count from 0 and chart zones from 1, so chart cell (0, 2) is the
// fare from zone 1 to zone 3.
bool RouteEditorWindow::setCell(RouteDocument &doc, const SheetTable *table, int row, int column, const QString &text,
                                QString &error) const
{
    if (table == m_triangle)
        return RouteText::setZoneFareText(doc, row + 1, column + 1, text, error);
    if (row >= RouteDocument::MaxStops) {
        error = QStringLiteral("停留所は %1 までです").arg(RouteDocument::MaxStops);
        return false;
    }
    // a row under the last stop adds stops only for text the cell takes
    RouteDocument grown = doc;
    // With 4 stops, text for row 4 adds one stop. The copy is handed back only after setStopText
    // accepts the text, so a refused time typed into the empty row leaves no blank stop behind.
    while (grown.stops.size() <= row)
        grown.insertStop(static_cast<int>(grown.stops.size()));
    if (!RouteText::setStopText(grown.stops[row], static_cast<RouteText::StopField>(column), text, error))
        return false;
    doc = std::move(grown);
    return true;
}

// Refills the whole window from the document. The check comes first because the stop list, the
// grid and the problem list all take their marks from m_found.
void RouteEditorWindow::refresh()
{
    m_refreshing = true;
    const RouteDocument &doc = m_history.document();
    m_found = RouteCheck::check(doc);
    // While the user is in the number field it is rewritten only if it differs from the document,
    // since setText would move the cursor. "12 " with the focus stays as typed when the document
    // holds "12".
    if (!m_number->hasFocus() || m_number->text().trimmed() != doc.routeNumber)
        m_number->setText(doc.routeNumber);
    // The field's range starts at 1, so a document without zones is shown as 1. The valueChanged
    // this may send is dropped, as m_refreshing is set.
    m_zones->setValue(std::max(1, doc.zoneCount()));
    refreshStops();
    refreshTriangle();
    refreshGrid();
    refreshProblems();
    m_undo->setEnabled(m_history.canUndo());
    m_redo->setEnabled(m_history.canRedo());
    const QString file = doc.routeNumber.isEmpty() ? QString() : QStringLiteral(" - %1.hy3").arg(doc.routeNumber);
    setWindowTitle(Title + file + (m_history.isClean() ? QString() : QStringLiteral(" *")));
    // Cleared before showPreview, which does nothing while the flag is set. Selection changes
    // during the refill are thus held back and the preview is sent once, from the finished state.
    m_refreshing = false;
    showPreview();
}

void RouteEditorWindow::refreshStops()
{
    const RouteDocument &doc = m_history.document();
    const int rows = static_cast<int>(doc.stops.size());
    // one empty row below the last stop: typing there adds a stop
    m_stops->setRowCount(std::min(rows + 1, RouteDocument::MaxStops));
    QList<bool> troubled(rows + 1, false);
    for (const RouteProblem &p : m_found) {
        // Problems with a ticket are marked in the grid instead. The row test also keeps out
        // problems that belong to no stop.
        if (p.row >= 0 && p.row < rows && p.ticket == 0)
            troubled[p.row] = true;
    }
    for (int row = 0; row < m_stops->rowCount(); ++row) {
        for (int f = 0; f < RouteText::StopFields; ++f) {
            QTableWidgetItem *item = itemAt(m_stops, row, f);
            item->setText(RouteText::stopText(doc, row, static_cast<RouteText::StopField>(f)));
            // stopText gives the number an automatic ticket works out to, so the grey text is what
            // tells it from a number that was entered. The row test must come before the stop is
            // read, because the last table row may have no stop.
            const bool automatic = f == int(RouteText::StopField::Ticket) && row < rows && !doc.stops[row].ticket;
            item->setForeground(automatic ? QBrush(Qt::gray) : QBrush());
            item->setBackground(row < rows && troubled[row] ? QBrush(ProblemColour) : QBrush());
        }
    }
}

// Shows the chart as a full square. Cells below the diagonal carry the same fares as their mirror
// cells and are only tinted; they can be edited too.
void RouteEditorWindow::refreshTriangle()
{
    const RouteDocument &doc = m_history.document();
    const int zones = doc.zoneCount();
    m_triangle->setRowCount(zones);
    m_triangle->setColumnCount(zones);
    QStringList names;
    for (int z = 1; z <= zones; ++z) {
        QString name = QStringLiteral("区界%1").arg(z);
        // Stops are searched in route order, so the first match names the zone. A zone without
        // stops keeps its bare number.
        for (const RouteStop &stop : doc.stops) {
            if (stop.zone == z) {
                name += u'\n' + stop.name; // the first stop of the zone, as charts head their rows
                break;
            }
        }
        names << name;
    }
    m_triangle->setHorizontalHeaderLabels(names);
    m_triangle->setVerticalHeaderLabels(names);
    for (int a = 1; a <= zones; ++a) {
        for (int b = 1; b <= zones; ++b) {
            QTableWidgetItem *item = itemAt(m_triangle, a - 1, b - 1);
            item->setText(QString::number(doc.zoneFare(a, b)));
            item->setBackground(a > b ? QBrush(MirrorColour) : QBrush());
        }
    }
}

// Shows one row per record and one column per ticket. Record and stop share the same row index, so
// the name and the exceptional fares come from doc.stops[row].
void RouteEditorWindow::refreshGrid()
{
    const RouteDocument &doc = m_history.document();
    const QList<FareRecord> records = doc.records();
    const int rows = static_cast<int>(records.size());
    m_grid->setRowCount(rows);
    // Pairs of row and ticket, gathered once so that colouring a cell needs a lookup and not a
    // walk through all problems.
    QSet<std::pair<int, int>> troubled;
    for (const RouteProblem &p : m_found) {
        if (p.ticket > 0)
            troubled.insert({p.row, p.ticket});
    }
    QStringList names;
    for (int row = 0; row < rows; ++row) {
        names << QStringLiteral("%1 %2").arg(row + 1).arg(doc.stops[row].name);
        for (int t = 1; t <= RouteDocument::Tickets; ++t) {
            QTableWidgetItem *item = itemAt(m_grid, row, t - 1);
            const int fare = records[row].Column(t);
            // A fare of 0 is left blank, while -1 is shown as a number.
            item->setText(fare == 0 ? QString() : QString::number(fare));
            const bool over = doc.stops[row].overrides.contains(t);
            // A problem takes precedence over the exception colour; the tooltip still tells that
            // the fare is an exception and what the chart gives.
            item->setBackground(troubled.contains({row, t}) ? QBrush(ProblemColour)
                                : over                      ? QBrush(OverrideColour)
                                                            : QBrush());
            item->setToolTip(over ? QStringLiteral("例外の運賃 (三角運賃表では %1)").arg(doc.chartFare(row, t)) : QString());
        }
    }
    m_grid->setVerticalHeaderLabels(names);
}

// Adds the lines in the order of m_found, because activating a line uses its position as the index
// into that list.
void RouteEditorWindow::refreshProblems()
{
    m_problems->clear();
    for (const RouteProblem &p : m_found) {
        const QString kind = p.kind == RouteProblem::Kind::Warning ? QStringLiteral("注意 ") : QString();
        m_problems->addItem(kind + problemLine(p));
    }
    if (m_found.isEmpty())
        m_problems->addItem(QStringLiteral("問題はありません"));
}

// Sends the selected stop when the preview box is on. The empty row at the bottom has no stop, so
// selecting it sends nothing and the last preview stands.
void RouteEditorWindow::showPreview()
{
    if (!m_preview->isChecked() || m_refreshing)
        return;
    const int row = m_stops->currentRow();
    if (row >= 0 && row < document().stops.size())
        emit previewStop(document(), row);
}

// Anything but a focused chart counts as the stop list, so paste, fill and clear act on the stops
// even when the focus is in the grid or a field.
SheetTable *RouteEditorWindow::focusedSheet() const
{
    return m_triangle->hasFocus() ? m_triangle : m_stops;
}

// Copies the texts as shown, from the grid as well. An automatic ticket number is therefore copied
// as its number and becomes a fixed one when pasted.
void RouteEditorWindow::copyCells()
{
    QTableWidget *table = m_grid->hasFocus() ? m_grid : focusedSheet();
    const QRect cells = SheetTable::chosenCells(*table);
    QList<QStringList> block;
    // QRect's bottom() and right() are the last row and column inside the block, hence the <= here
    // and in the other loops over chosen cells.
    for (int r = cells.top(); r <= cells.bottom(); ++r) {
        QStringList line;
        for (int c = cells.left(); c <= cells.right(); ++c)
            line << (table->item(r, c) ? table->item(r, c)->text() : QString());
        block << line;
    }
    QApplication::clipboard()->setText(RouteText::blockText(block));
}

// Pastes from the current cell, or from the first when there is none. The block goes in whole or
// not at all, since both paste functions leave the document alone when they return an error.
void RouteEditorWindow::pasteCells()
{
    const QString text = QApplication::clipboard()->text();
    SheetTable *table = focusedSheet();
    const int row = std::max(0, table->currentRow());
    const int column = std::max(0, table->currentColumn());
    QString error;
    edit(QStringLiteral("貼り付け"), [&](RouteDocument &doc) {
        // The chart's paste counts zones from 1, the stop list's counts rows and columns from 0.
        error = table == m_triangle ? RouteText::pasteTriangle(doc, row + 1, column + 1, text)
                                    : RouteText::pasteStops(doc, row, column, text);
    });
    if (!error.isEmpty())
        statusBar()->showMessage(QStringLiteral("貼り付けられません: ") + error, 10000);
}

// When a sheet's clearRequested brings us here, sender() is that sheet; on a direct call it is
// null and the focus decides. All cells are cleared in one edit.
void RouteEditorWindow::clearCells()
{
    SheetTable *table = qobject_cast<SheetTable *>(sender());
    if (!table)
        table = focusedSheet();
    const QRect cells = table->chosenCells();
    edit(QStringLiteral("削除"), [&](RouteDocument &doc) {
        for (int r = cells.top(); r <= cells.bottom(); ++r) {
            for (int c = cells.left(); c <= cells.right(); ++c) {
                // Rows without a stop are skipped because setCell would add one for them.
                if (table == m_stops && (r >= doc.stops.size() || c == int(RouteText::StopField::Zone)))
                    continue; // a stop is always in a zone
                // The error goes unread: the chart takes an empty text as 0, and the stop columns
                // left after the skip all accept one.
                QString error;
                setCell(doc, table, r, c, QString(), error);
            }
        }
    });
}

// Copies the top row of the chosen cells into the rows below it, column by column. The texts are
// read from the table, which still shows the state before this edit because refresh runs only
// after the change.
void RouteEditorWindow::fillDown()
{
    SheetTable *table = focusedSheet();
    const QRect cells = table->chosenCells();
    QString error;
    edit(QStringLiteral("下へコピー"), [&](RouteDocument &doc) {
        for (int c = cells.left(); c <= cells.right(); ++c) {
            const QString top = table->item(cells.top(), c) ? table->item(cells.top(), c)->text() : QString();
            for (int r = cells.top() + 1; r <= cells.bottom(); ++r) {
                // The first refusal ends the fill, so the message shown is about that cell.
                if (!setCell(doc, table, r, c, top, error))
                    return;
            }
        }
    });
    if (!error.isEmpty())
        statusBar()->showMessage(error, 8000);
}

// Inserts above the current stop. On the empty bottom row the index equals the stop count, so the
// new stop goes at the end. The limit is tested before edit, so a full list starts no edit.
void RouteEditorWindow::insertStop()
{
    const int row = std::max(0, m_stops->currentRow());
    if (document().stops.size() >= RouteDocument::MaxStops)
        return;
    edit(QStringLiteral("停留所の挿入"), [&](RouteDocument &doc) { doc.insertStop(std::min<int>(row, doc.stops.size())); });
    m_stops->setCurrentCell(row, 0);
}

void RouteEditorWindow::removeStop()
{
    const QRect cells = m_stops->chosenCells();
    edit(QStringLiteral("停留所の削除"), [&](RouteDocument &doc) {
        // Runs from the bottom up, because removing a stop shifts those below it: for rows 2 to 3,
        // row 3 goes first and row 2 is still the right one. Starting at the last stop leaves out
        // the empty row; if only that row is chosen, the loop does not run.
        for (int r = std::min<int>(cells.bottom(), doc.stops.size() - 1); r >= cells.top(); --r)
            doc.removeStop(r);
    });
}

// Both ends of the move must be real stops, so the empty bottom row can neither be moved nor be a
// destination.
void RouteEditorWindow::moveStop(int by)
{
    const int row = m_stops->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= document().stops.size() || row >= document().stops.size())
        return;
    const int column = m_stops->currentColumn();
    edit(QStringLiteral("停留所の移動"), [&](RouteDocument &doc) { doc.moveStop(row, to); });
    // The selection follows the stop, so pressing the key again moves the same one further.
    m_stops->setCurrentCell(to, column);
}

// Returns true when the caller may drop the current document: nothing was changed, the save
// succeeded, or the user chose to discard. A save that fails or is called off counts as a cancel,
// so the changes stay in the window.
bool RouteEditorWindow::askToSave()
{
    if (m_history.isClean())
        return true;
    QMessageBox ask(QMessageBox::Question, Title, QStringLiteral("路線データが変更されています。保存しますか?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask.button(QMessageBox::Save)->setText(QStringLiteral("保存する"));
    ask.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない"));
    ask.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    ask.setDefaultButton(QMessageBox::Save);
    const int answer = ask.exec();
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void RouteEditorWindow::closeEvent(QCloseEvent *event)
{
    if (!askToSave()) {
        event->ignore();
        return;
    }
    m_preview->setChecked(false);
    // Sent whether or not the box was on. If it was, unchecking it has sent the signal already, so
    // a listener must accept it twice.
    emit previewEnded();
    event->accept();
}

void RouteEditorWindow::newRoute()
{
    if (!askToSave())
        return;
    RouteDocument doc;
    doc.setZoneCount(1);
    m_history.reset(doc);
    // With no folder set, the next save asks newRoutesFolder where to write.
    m_folder.clear();
    refresh();
}

void RouteEditorWindow::openRoute()
{
    if (!askToSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("路線データを開く"), m_fareFolder ? m_fareFolder() : QString(),
                                                      QStringLiteral("運賃データ (*.hy3)"));
    if (!path.isEmpty())
        openFile(path);
}

// Does not ask about unsaved changes; openRoute does that before calling. When the file cannot be
// read, the route being edited and its folder stay as they were.
bool RouteEditorWindow::openFile(const QString &farePath)
{
    const RouteFiles::Opened opened = RouteFiles::open(farePath);
    if (!opened.error.isEmpty()) {
        QMessageBox::warning(this, Title, QStringLiteral("開けませんでした。\n") + opened.error);
        return false;
    }
    m_history.reset(opened.doc);
    const QString folder = QFileInfo(farePath).absolutePath();
    // the program's own routes are read, never written: a save goes to the user's folder
    m_folder = UserFolders::isProgramData(folder) ? QString() : folder;
    refresh();
    if (!opened.notes.isEmpty())
        statusBar()->showMessage(opened.notes.join(QStringLiteral(" / ")), 15000);
    return true;
}

// Returns the folder for a route that has none yet, or an empty string when the user declines or
// the folder cannot be made. A folder that is merely proposed needs the user's consent first.
QString RouteEditorWindow::newRoutesFolder()
{
    const QString option = m_fareFolder ? m_fareFolder() : QString();
    const UserFolders::RouteDestination to = UserFolders::newRoutesFolder(option);
    if (!to.proposed)
        return to.folder;
    QMessageBox ask(QMessageBox::Question, Title,
                    QStringLiteral("運賃データのフォルダがまだ決まっていないか、プログラムのデータです。\n"
                                   "路線データは次のフォルダに保存し、運賃データのフォルダにします。\n\n") +
                        QDir::toNativeSeparators(to.folder),
                    QMessageBox::NoButton, this);
    QPushButton *yes = ask.addButton(QStringLiteral("このフォルダに保存"), QMessageBox::AcceptRole);
    ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    ask.setDefaultButton(yes);
    ask.exec();
    if (ask.clickedButton() != yes)
        return {};
    if (!QDir().mkpath(to.folder)) {
        QMessageBox::warning(this, Title, QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(to.folder)));
        return {};
    }
    // Told only after the folder exists, so a failed mkpath does not change the folder in use.
    if (m_folderUse)
        m_folderUse(to.folder);
    return to.folder;
}

bool RouteEditorWindow::save()
{
    if (m_folder.isEmpty()) {
        const QString folder = newRoutesFolder();
        return !folder.isEmpty() && saveTo(folder);
    }
    return saveTo(m_folder);
}

bool RouteEditorWindow::saveAs()
{
    // This only chooses where the dialog opens; no folder is created and nothing is asked here.
    const QString start = m_folder.isEmpty() ? UserFolders::newRoutesFolder(m_fareFolder ? m_fareFolder() : QString()).folder : m_folder;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"),
                                                      QDir(start).filePath(document().routeNumber + QStringLiteral(".hy3")),
                                                      QStringLiteral("運賃データ (*.hy3)"));
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (UserFolders::isProgramData(info.absolutePath())) {
        QMessageBox::warning(this, Title, QStringLiteral("%1 はプログラムのデータなので書き込めません。").arg(info.absolutePath()));
        return false;
    }
    // The chosen file name becomes the route number, because saveTo builds the file name from the
    // number: picking "12.hy3" makes this route 12. The refresh in edit also puts it into the
    // number field, which saveTo reads.
    const QString number = info.completeBaseName();
    edit(QStringLiteral("系統番号"), [&](RouteDocument &doc) { doc.routeNumber = number; });
    return saveTo(info.absolutePath());
}

// The last step of both save and saveAs. Returns true only when the files were written; each
// earlier return leaves m_folder and the unsaved mark alone, so the user can correct the route and
// try again.
bool RouteEditorWindow::saveTo(const QString &folder)
{
    // Read from the field because the save shortcut does not take the focus away, so a number
    // still being typed has not reached the document. The edit also checks the route again with
    // that number, before the problems are sorted below.
    const QString number = m_number->text().trimmed();
    if (number != document().routeNumber)
        edit(QStringLiteral("系統番号"), [&](RouteDocument &doc) { doc.routeNumber = number; });
    if (!RouteDocument::isFileNumber(number)) {
        QMessageBox::warning(this, Title, QStringLiteral("系統番号を 0 で始まらない数字で入れてください (12 なら 12.hy3 に保存します)。"));
        m_number->setFocus();
        return false;
    }
    if (UserFolders::isProgramData(folder)) {
        QMessageBox::warning(this, Title, QStringLiteral("%1 はプログラムのデータなので書き込めません。").arg(folder));
        return false;
    }
    QStringList refusals;
    QStringList warnings;
    // Refusals stop the save outright, while anything else only needs a yes. The messages list at
    // most the first 12 of either; the window's problem list has them all.
    for (const RouteProblem &p : m_found)
        (p.kind == RouteProblem::Kind::Refusal ? refusals : warnings) << problemLine(p);
    if (!refusals.isEmpty()) {
        QMessageBox::warning(this, Title, QStringLiteral("このままでは保存できません。\n\n") + refusals.mid(0, 12).join(u'\n'));
        return false;
    }
    if (!warnings.isEmpty() &&
        QMessageBox::question(this, Title, QStringLiteral("次の点を確かめてください。このまま保存しますか?\n\n") + warnings.mid(0, 12).join(u'\n')) !=
            QMessageBox::Yes)
        return false;
    const QString farePath = QDir(folder).filePath(number + QStringLiteral(".hy3"));
    if (folder != m_folder && QFileInfo::exists(farePath) &&
        QMessageBox::question(this, Title, QStringLiteral("%1 はもうあります。書き換えますか?").arg(QDir::toNativeSeparators(farePath))) !=
            QMessageBox::Yes)
        return false;
    const RouteFiles::Saved written = RouteFiles::save(folder, document(), m_remakeTape->isChecked());
    if (!written.ok) {
        QMessageBox::critical(this, Title, QStringLiteral("保存できませんでした。元のファイルはそのままです。\n\n") + written.error);
        return false;
    }
    m_folder = folder;
    // Marked clean before refresh, which then takes the " *" off the title. The signal comes last,
    // so listeners find the window already in its saved state.
    m_history.setClean();
    refresh();
    statusBar()->showMessage(written.lines.join(QStringLiteral(" / ")), 15000);
    emit saved(farePath);
    return true;
}
