#pragma once

#include "gtfs/GtfsFeedLoad.h"
#include "gtfs/GtfsRouteImport.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

// GTFSから取り込む: one stop pattern of a GTFS-JP feed (a zip or a folder)
// becomes a route of the board, without the command line. The feed is read
// on a worker thread, with its progress and a stop, so the panel keeps
// answering; then its routes and patterns are listed, the fares of the one
// chosen are shown as the board's ticket grid, and 取り込む writes the fare
// file, the announcement file and the timetable into the fare folder.
class GtfsImportDialog : public QDialog
{
    Q_OBJECT

public:
    // `folder` gives the fare folder option. When it is empty (or names the
    // program's own data) the routes go where UserFolders proposes, once the
    // user agrees; `use` then puts the folder into the option.
    GtfsImportDialog(std::function<QString()> folder, QWidget *parent = nullptr);
    using FolderUse = std::function<void(const QString &folder)>;
    void setFolderUse(FolderUse use) { m_folderUse = std::move(use); }
    ~GtfsImportDialog() override;

    // Reads the feed at `path` (what the choosers do once a feed is chosen).
    void openFeed(const QString &path);

    // Seam for tests: what reads the feed on the worker thread.
    using FeedLoad = std::function<GtfsFeedLoad::Result(const QString &path, const std::atomic_bool &cancel,
                                                        const GtfsFeedLoad::Progress &progress)>;
    void setFeedLoad(FeedLoad load) { m_feedLoad = std::move(load); }

    QPushButton *zipButton() const { return m_chooseZip; }
    QPushButton *folderButton() const { return m_chooseFolder; }
    QPushButton *cancelLoadButton() const { return m_cancelLoad; }
    QProgressBar *progressBar() const { return m_progress; }
    QTreeWidget *patternTree() const { return m_tree; }
    QSpinBox *fromBox() const { return m_from; }
    QSpinBox *toBox() const { return m_to; }
    QSpinBox *numberBox() const { return m_number; }
    // The departures of a first trip that frequencies.txt repeats, for the timetable.
    QComboBox *departureBox() const { return m_departure; }
    // Of a pattern of more than 60 stops: the parts it may be imported in,
    // and how many stops they share.
    QComboBox *splitBox() const { return m_split; }
    QSpinBox *overlapBox() const { return m_overlap; }
    QScrollArea *reportArea() const { return m_report; }
    QLabel *numberNote() const { return m_numberNote; }
    QTableWidget *fareGrid() const { return m_grid; }
    QLabel *messageLabel() const { return m_message; }
    QLabel *summaryLabel() const { return m_summary; } // the import's report of the part chosen
    QCheckBox *replaceTapeBox() const { return m_replaceTape; }
    QPushButton *importButton() const { return m_import; }
    // True while a feed is being read.
    bool loading() const { return m_thread != nullptr; }

    // The smallest route number from `wanted` on (1 on, when it is none)
    // whose fare file the folder lacks.
    static int freeRouteNumber(const QString &folder, std::optional<int> wanted);

signals:
    void feedLoaded();
    // A route was written: its number, for the panel's entry.
    void routeImported(int number);

private:
    void chooseZip();
    void chooseFolder();
    void cancelLoad();
    void loadFinished(const GtfsFeedLoad::Result &result);
    void fillTree();
    QWidget *buildTree();
    QWidget *buildChoices();
    QWidget *buildReport();
    void fillSplit();
    void splitChosen(int index);
    void patternChosen();
    void partChanged();
    void numberChanged();
    void importClicked();
    void showMessage(const QString &text, bool error);
    int chosenPattern() const;
    QString destination() const;
    QString farePath() const;
    std::optional<QString> settleFolder();

    std::function<QString()> m_folder;
    FolderUse m_folderUse;
    FeedLoad m_feedLoad = &GtfsFeedLoad::run;
    std::shared_ptr<GtfsIndex> m_index;
    std::optional<GtfsImportResult> m_preview;
    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QString m_feedPath;

    QLineEdit *m_feed = nullptr;
    QPushButton *m_chooseZip = nullptr;
    QPushButton *m_chooseFolder = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancelLoad = nullptr;
    QTreeWidget *m_tree = nullptr;
    QSpinBox *m_from = nullptr;
    QSpinBox *m_to = nullptr;
    QSpinBox *m_number = nullptr;
    QComboBox *m_departure = nullptr;
    QComboBox *m_split = nullptr;
    QLabel *m_splitLabel = nullptr;
    QSpinBox *m_overlap = nullptr;
    QLabel *m_overlapLabel = nullptr;
    QScrollArea *m_report = nullptr;
    QLabel *m_departureLabel = nullptr;
    QLabel *m_numberNote = nullptr;
    QCheckBox *m_replaceTape = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_import = nullptr;
};
