#pragma once

#include "route/RouteCheck.h"
#include "route/RouteHistory.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class SheetTable;

// 路線データの編集: a route made or mended from what operators print — the
// stop list, the triangle of zone fares — with the fare table it gives
// shown beside them as the board will show it. Every change goes through
// the route's history (元に戻す / やり直し); the checks are listed below the
// tables and stop a save that the files could not carry.
class RouteEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The fare folder option as it is now, and what to do once a folder of
    // the user's was chosen for new routes (set it as the option).
    RouteEditorWindow(std::function<QString()> fareFolder, std::function<void(const QString &)> folderUse,
                      QWidget *parent = nullptr);
    ~RouteEditorWindow() override;

    const RouteDocument &document() const { return m_history.document(); }
    bool openFile(const QString &farePath);
    // Writes the route into `folder`; false (and said why) when refused or failed.
    bool saveTo(const QString &folder);

    SheetTable *stopTable() const { return m_stops; }
    SheetTable *triangleTable() const { return m_triangle; }
    QTableWidget *fareGrid() const { return m_grid; }
    QListWidget *problemList() const { return m_problems; }
    QCheckBox *previewCheck() const { return m_preview; }

signals:
    // A stop chosen while the board previews the route (0-based row).
    void previewStop(const RouteDocument &doc, int row);
    void previewEnded();
    void saved(const QString &farePath);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void edit(const QString &label, const std::function<void(RouteDocument &)> &change);
    bool setCell(RouteDocument &doc, const SheetTable *table, int row, int column, const QString &text, QString &error) const;
    void refresh();
    void refreshStops();
    void refreshTriangle();
    void refreshGrid();
    void refreshProblems();
    void showPreview();
    SheetTable *focusedSheet() const;

    void newRoute();
    void openRoute();
    bool save();
    bool saveAs();
    bool askToSave();
    QString newRoutesFolder();

    void copyCells();
    void pasteCells();
    void clearCells();
    void fillDown();
    void insertStop();
    void removeStop();
    void moveStop(int by);

    std::function<QString()> m_fareFolder;
    std::function<void(const QString &)> m_folderUse;
    RouteHistory m_history;
    QList<RouteProblem> m_found;
    QString m_folder; // where the route was opened from or saved to; empty: not yet
    bool m_refreshing = false;

    QLineEdit *m_number = nullptr;
    QSpinBox *m_zones = nullptr;
    QCheckBox *m_preview = nullptr;
    QCheckBox *m_remakeTape = nullptr;
    SheetTable *m_stops = nullptr;
    SheetTable *m_triangle = nullptr;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_problems = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};
