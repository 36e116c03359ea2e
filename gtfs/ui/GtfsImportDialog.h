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
// answering: first a small list of its routes and patterns, then, once one
// is chosen, that route alone, so that a large feed is never held whole. The
// fares of the pattern chosen are shown as the board's ticket grid from the
// route's own read, and 取り込む writes what was shown: the fare file, the
// announcement file and the timetable, into the fare folder.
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

    // Seam for tests: what reads the feed's list and a route of it on the worker thread.
    struct FeedLoad
    {
        std::function<GtfsFeedLoad::ListResult(const QString &path, const std::atomic_bool &cancel,
                                               const GtfsFeedLoad::Progress &progress)>
            list = &GtfsFeedLoad::list;
        std::function<GtfsFeedLoad::RouteResult(const QString &path, const QByteArray &trip, GtfsTable::Encoding encoding,
                                                const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress)>
            route = &GtfsFeedLoad::route;
    };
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
    // True while the feed's list or a route of it is being read.
    bool loading() const { return m_thread != nullptr; }
    // The route read for the pattern chosen (only its own stops, fares and
    // readings), or none.
    const GtfsIndex *routeIndex() const { return m_route.get(); }

    // The smallest route number from `wanted` on (1 on, when it is none)
    // whose fare file the folder lacks.
    static int freeRouteNumber(const QString &folder, std::optional<int> wanted);

signals:
    void feedLoaded();
    // A read of the chosen pattern's route ended: its preview, or why there
    // is none, is shown.
    void routeLoaded();
    // A route was written: its number, for the panel's entry.
    void routeImported(int number);

private:
    void chooseZip();
    void chooseFolder();
    void cancelLoad();
    using Work = std::function<void(const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress)>;
    void startWorker(const QString &format, Work work, std::function<void()> finished);
    void listFinished(const GtfsFeedLoad::ListResult &result);
    void readRoute(int listed);
    void routeFinished(int route, const GtfsFeedLoad::RouteResult &result);
    void fillTree();
    QWidget *buildTree();
    QWidget *buildChoices();
    QWidget *buildReport();
    void fillSplit();
    void splitChosen(int index);
    void patternChosen();
    void clearPreview();
    void clearPart();
    void showPattern();
    QString changedFeed(const GtfsListedPattern &listed) const;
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
    FeedLoad m_feedLoad;
    std::shared_ptr<GtfsFeedList> m_list;
    // The route read last, and its place in the list: it stays while
    // patterns of the same route are chosen.
    std::shared_ptr<GtfsIndex> m_route;
    int m_routeOf = -1;
    int m_pattern = -1; // the chosen pattern in m_route; -1 until its route is read
    std::optional<GtfsImportResult> m_preview;
    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    int m_reading = -1;      // the route being read, of the list; -1: none, or the list itself
    bool m_stopAsked = false; // 中止 was pressed for the read under way
    int m_reads = 0;          // counts the reads, so that a late step of one ended is not shown for the next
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
