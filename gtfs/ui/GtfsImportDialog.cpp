/*
 * Lets the user choose a feed, pick a stop pattern from its tree, preview the fares of a part of
 * it and write that part as route files. Two kinds of read run on a worker thread, one at a time
 * through startWorker(): the list of the whole feed, then the one route whose pattern is chosen.
 * Their ends are handled on the dialog's thread by listFinished() and routeFinished().
 * partChanged() works out the preview again after each change, and importClicked() writes that
 * same preview. m_pattern counts in m_route's patterns, while chosenPattern() counts in m_list's.
 */
#include "gtfs/ui/GtfsImportDialog.h"

#include "gtfs/GtfsRouteFiles.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"
#include "platform/UserFolders.h"
#include "platform/ui/Lk3FileDlg.h"
#include "platform/ui/Lk3FolderDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QScrollArea>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMaxRouteNumber = 99999;
// The bar counts in thousandths, which also bounds how often a steadily advancing read bothers the
// dialog's thread.
constexpr int kProgressSteps = 1000;

// Keeps the first five characters of the time text and drops the rest.
QString clock(int seconds)
{
    return TimetableFile::timeText(seconds).left(5);
}

// The agency first where the feed has several: their routes may share a number.
QString routeTitle(const GtfsFeedList &list, int r)
{
    const GtfsRoute &route = list.routes[r];
    const QString agency = list.agencyOf(r);
    // Both values go into one arg() call, so that a percent sign with a digit in the agency's name
    // is not taken for the next place to fill.
    QString title = agency.isEmpty() ? route.shortName : QStringLiteral("【%1】%2").arg(agency, route.shortName);
    if (!route.longName.isEmpty())
        title += (title.isEmpty() ? QString() : QStringLiteral(" ")) + route.longName;
    // The id closes the title in every case, so a route with neither a short nor a long name can
    // still be told from the others.
    return title + QStringLiteral(" (") + QString::fromUtf8(route.id) + u')';
}

// The whole text must be a number from 0 to 99999: 12 gives 12, while A12, an empty text and
// 100000 give nothing and leave the choice of number to freeRouteNumber().
std::optional<int> routeNumberOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > kMaxRouteNumber)
        return std::nullopt;
    return value;
}

} // namespace

// The folder comes as a function, not as a value, and is asked again at each use, so that a fare
// folder changed while the dialog is open is taken into account.
GtfsImportDialog::GtfsImportDialog(std::function<QString()> folder, QWidget *parent)
    : QDialog(parent), m_folder(std::move(folder))
{
    setWindowTitle(QStringLiteral("GTFSから取り込む"));
    auto *layout = new QVBoxLayout(this);

    auto *feedRow = new QHBoxLayout;
    feedRow->addWidget(new QLabel(QStringLiteral("フィード"), this));
    m_feed = new QLineEdit(this);
    m_feed->setReadOnly(true);
    m_feed->setPlaceholderText(QStringLiteral("GTFS-JP のzip、またはその中身のフォルダ"));
    feedRow->addWidget(m_feed, 1);
    m_chooseZip = new QPushButton(QStringLiteral("zipを選ぶ..."), this);
    m_chooseFolder = new QPushButton(QStringLiteral("フォルダを選ぶ..."), this);
    feedRow->addWidget(m_chooseZip);
    feedRow->addWidget(m_chooseFolder);
    connect(m_chooseZip, &QPushButton::clicked, this, &GtfsImportDialog::chooseZip);
    connect(m_chooseFolder, &QPushButton::clicked, this, &GtfsImportDialog::chooseFolder);
    layout->addLayout(feedRow);

    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, kProgressSteps);
    m_progress->setFormat(QStringLiteral("読み込み中 %p%"));
    m_cancelLoad = new QPushButton(QStringLiteral("中止"), this);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancelLoad);
    connect(m_cancelLoad, &QPushButton::clicked, this, &GtfsImportDialog::cancelLoad);
    layout->addLayout(progressRow);
    // The bar keeps its room while hidden: each pattern of another route is
    // read, and the list must not jump under the pointer as the bar comes and goes.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_progress, m_cancelLoad}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        widget->setVisible(false);
    }

    // Three panes the user can size, each scrolling within itself, so that
    // the dialog fits a small screen whatever the feed and the report hold.
    auto *panes = new QSplitter(Qt::Vertical, this);
    panes->setChildrenCollapsible(false);
    panes->addWidget(buildTree());
    panes->addWidget(buildChoices());
    panes->addWidget(buildReport());
    panes->setStretchFactor(0, 2);
    panes->setStretchFactor(1, 3);
    panes->setStretchFactor(2, 2);
    layout->addWidget(panes, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_import = new QPushButton(QStringLiteral("取り込む"), this);
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    buttons->addWidget(m_import);
    buttons->addWidget(close);
    connect(m_import, &QPushButton::clicked, this, &GtfsImportDialog::importClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    // m_from and m_to are made by buildChoices(), so these lines have to follow the building of
    // the panes. The import button stays off until partChanged() has a preview to write.
    m_import->setEnabled(false);
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    resize(760, 620);
}

QWidget *GtfsImportDialog::buildTree()
{
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderLabels({QStringLiteral("系統 / 停車パターン"), QStringLiteral("停留所数"), QStringLiteral("始点 → 終点"),
                             QStringLiteral("発車"), QStringLiteral("便数")});
    m_tree->setMinimumHeight(90);
    // The numbers keep their room; long names are cut short (whole in the tool tip).
    QHeaderView *header = m_tree->header();
    // The order matters: the mode without a section applies to all columns, and the two columns of
    // names are then set apart from it.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    m_tree->setTextElideMode(Qt::ElideRight);
    // This answers moves by keyboard as well as clicks. Code that clears or refills the tree
    // blocks the signal, since patternChosen() relies on m_list being there and matching the
    // items.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &GtfsImportDialog::patternChosen);
    return m_tree;
}

// Builds the rows for part, split, number, departure and tape above the fare table. The limits of
// m_overlap and m_number are set before their signals are connected, so that building the pane
// starts no preview.
QWidget *GtfsImportDialog::buildChoices()
{
    auto *pane = new QWidget(this);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *choice = new QGridLayout;
    choice->addWidget(new QLabel(QStringLiteral("区間"), pane), 0, 0);
    m_from = new QSpinBox(pane);
    m_to = new QSpinBox(pane);
    auto *part = new QHBoxLayout;
    part->addWidget(m_from);
    part->addWidget(new QLabel(QStringLiteral("番目の停留所から"), pane));
    part->addWidget(m_to);
    part->addWidget(new QLabel(QStringLiteral("番目まで"), pane));
    part->addStretch();
    choice->addLayout(part, 0, 1);
    m_splitLabel = new QLabel(QStringLiteral("分け方"), pane);
    choice->addWidget(m_splitLabel, 1, 0);
    m_split = new QComboBox(pane);
    m_split->setToolTip(QStringLiteral("150 停留所を超える停車パターンを、150 停留所までの区間に分けた案。選ぶと区間に入ります。"));
    m_overlap = new QSpinBox(pane);
    // At most 149 for parts of 150 stops: a part that shared all its stops with the one before
    // would get no further along the pattern.
    m_overlap->setRange(0, GtfsRouteImport::MaxTickets - 1);
    m_overlap->setValue(1);
    m_overlap->setToolTip(QStringLiteral("分けた区間どうしで重ねる停留所の数。運転士が系統を切り替える停留所です。"));
    m_overlapLabel = new QLabel(QStringLiteral("重ねる停留所"), pane);
    auto *splitRow = new QHBoxLayout;
    splitRow->addWidget(m_split);
    splitRow->addWidget(m_overlapLabel);
    splitRow->addWidget(m_overlap);
    splitRow->addStretch();
    choice->addLayout(splitRow, 1, 1);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_splitLabel, m_split, m_overlapLabel, m_overlap})
        widget->setVisible(false);
    // activated is sent only for the user's own choice, so refilling the box in fillSplit() does
    // not alter the part. It is also sent when the same entry is chosen again, which brings back
    // its limits after the user has changed them by hand.
    connect(m_split, &QComboBox::activated, this, &GtfsImportDialog::splitChosen);
    // The suggestions are built anew and the box returns to its prompt, while the part now set in
    // m_from and m_to stays as it is.
    connect(m_overlap, &QSpinBox::valueChanged, this, [this] {
        fillSplit();
        partChanged(); // the refusal's advice follows the overlap
    });
    choice->addWidget(new QLabel(QStringLiteral("系統番号"), pane), 2, 0);
    m_number = new QSpinBox(pane);
    m_number->setRange(0, kMaxRouteNumber);
    m_numberNote = new QLabel(pane);
    m_numberNote->setWordWrap(true);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number);
    numberRow->addWidget(m_numberNote, 1);
    choice->addLayout(numberRow, 2, 1);
    m_departureLabel = new QLabel(QStringLiteral("時刻表の便"), pane);
    choice->addWidget(m_departureLabel, 3, 0);
    m_departure = new QComboBox(pane);
    m_departure->setToolTip(QStringLiteral("frequencies.txt で繰り返す便の、どの発車の時刻を時刻表にするか"));
    auto *departureRow = new QHBoxLayout;
    departureRow->addWidget(m_departure);
    departureRow->addStretch();
    choice->addLayout(departureRow, 3, 1);
    m_departureLabel->setVisible(false);
    m_departure->setVisible(false);
    // Clearing the box and adding its first item change the index too. showPattern() blocks the
    // signal for that, and clearPreview() makes sure that partChanged() returns at once.
    connect(m_departure, &QComboBox::currentIndexChanged, this, &GtfsImportDialog::partChanged);
    m_replaceTape = new QCheckBox(QStringLiteral("放送用データ (NNtp.csv) がある時も作り直す"), pane);
    choice->addWidget(m_replaceTape, 4, 1);
    layout->addLayout(choice);
    connect(m_from, &QSpinBox::valueChanged, this, &GtfsImportDialog::partChanged);
    connect(m_to, &QSpinBox::valueChanged, this, &GtfsImportDialog::partChanged);
    connect(m_number, &QSpinBox::valueChanged, this, &GtfsImportDialog::numberChanged);

    layout->addWidget(new QLabel(QStringLiteral("運賃（行: 停留所、列: 整理券番号）"), pane));
    m_grid = new QTableWidget(pane);
    // The cells are a picture of the preview; an edit here would not reach the records that are
    // written.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumHeight(90);
    m_grid->horizontalHeader()->setDefaultSectionSize(44);
    layout->addWidget(m_grid, 1);
    return pane;
}

QWidget *GtfsImportDialog::buildReport()
{
    m_report = new QScrollArea(this);
    // The inner widget takes the width of the pane, which lets the labels wrap their lines instead
    // of running out to the side.
    m_report->setWidgetResizable(true);
    m_report->setMinimumHeight(60);
    auto *inside = new QWidget(m_report);
    auto *layout = new QVBoxLayout(inside);
    m_message = new QLabel(inside);
    m_message->setWordWrap(true);
    // The text can be selected, so that a refusal or a path may be copied from it.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_message);
    m_summary = new QLabel(inside);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    layout->addStretch();
    m_report->setWidget(inside);
    return m_report;
}

// The parts a pattern of more than 60 stops may be imported in, as the
// refusal suggests them.
void GtfsImportDialog::fillSplit()
{
    // clear() also drops the entries of the pattern shown before, which would otherwise offer
    // limits beyond the end of a shorter one.
    m_split->clear();
    // m_pattern is tested first because m_route is empty while no route has been read; with -1 the
    // count is 0 and the split row is hidden.
    const int stops = m_pattern < 0 ? 0 : static_cast<int>(m_route->patterns[m_pattern].stops.size());
    // A pattern of exactly 150 stops still goes into one route, so the row appears from 151 stops
    // on.
    const bool long_ = stops > GtfsRouteImport::MaxTickets;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_splitLabel, m_split, m_overlapLabel, m_overlap})
        widget->setVisible(long_);
    if (!long_)
        return;
    // The prompt carries no data, by which splitChosen() knows that it is not a part.
    m_split->addItem(QStringLiteral("区間を選んでください"));
    // The point is only a carrier for two numbers: x is the first position of the part and y the
    // last.
    for (const auto &[from, to] : GtfsRouteImport::splitParts(1, stops, m_overlap->value()))
        m_split->addItem(QStringLiteral("%1〜%2 番目").arg(from).arg(to), QPoint(from, to));
}

void GtfsImportDialog::splitChosen(int index)
{
    const QVariant part = m_split->itemData(index);
    if (!part.isValid())
        return;
    {
        // Both limits change as one step. Without the blockers the first setValue() would work out
        // a preview from the new start and the old end, and the second would do it once more.
        const QSignalBlocker fromQuiet(m_from);
        const QSignalBlocker toQuiet(m_to);
        m_from->setValue(part.toPoint().x());
        m_to->setValue(part.toPoint().y());
    }
    partChanged();
}

GtfsImportDialog::~GtfsImportDialog()
{
    // The worker's progress function holds a pointer to this dialog, so the thread has to end
    // before the dialog goes. The flag only asks it to stop; wait() lasts until the loader has
    // returned. The pointer is null again once the end of a read has been handled.
    if (m_thread) {
        *m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void GtfsImportDialog::chooseZip()
{
    const QString path = Lk3FileDlg(this, 0, {{QStringLiteral("GTFSフィード(*.zip)"), QStringLiteral("*.zip")}},
                                    m_feedPath, QStringLiteral("GTFSフィードを選ぶ"));
    // An empty path means that nothing was chosen, and the feed shown stays as it is.
    if (!path.isEmpty())
        openFeed(path);
}

void GtfsImportDialog::chooseFolder()
{
    const QString path = Lk3FolderDlg(this, QStringLiteral("GTFSフィードのフォルダを選んでください"), m_feedPath);
    if (!path.isEmpty())
        openFeed(path);
}

void GtfsImportDialog::openFeed(const QString &path)
{
    // A second read would overwrite m_thread and m_cancel while the first still runs, and the
    // first could then be neither stopped nor waited for.
    if (m_thread)
        return;
    m_feedPath = path;
    m_feed->setText(QDir::toNativeSeparators(path));
    // The list and route of the former feed are let go before the new read starts, so that the
    // dialog does not hold two feeds at once and nothing of the old one can be imported under the
    // new path.
    m_list.reset();
    m_route.reset();
    m_routeOf = -1;
    {
        // Clearing the tree changes its current item, and patternChosen() must not run now that
        // m_list is gone.
        const QSignalBlocker quiet(m_tree);
        m_tree->clear();
    }
    clearPreview();
    showMessage(QString(), false);
    // The worker fills this result and listFinished() reads it only after the thread has ended, so
    // it needs no lock. The work itself holds copies of the loader and the path and touches no
    // member of the dialog.
    auto result = std::make_shared<GtfsFeedLoad::ListResult>();
    startWorker(
        QStringLiteral("読み込み中 %p%"),
        [load = m_feedLoad.list, path, result](const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress) {
            *result = load(path, cancel, progress);
        },
        [this, result] { listFinished(*result); });
}

// Runs `work` on a thread of its own, its progress on the bar and 中止
// beside it, the feed choosers waiting; `finished` follows on this thread.
void GtfsImportDialog::startWorker(const QString &format, Work work, std::function<void()> finished)
{
    // Each read gets a flag of its own, shared with its worker, so a stop asked of one read cannot
    // carry over to the next.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_stopAsked = false;
    // Progress is queued to this thread and may arrive late. Its read's number is compared with
    // m_reads, so that a leftover step of an earlier read does not move the bar of the present
    // one.
    const int read = ++m_reads;
    m_progress->setFormat(format);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    m_cancelLoad->setVisible(true);
    m_cancelLoad->setEnabled(true);
    m_chooseZip->setEnabled(false);
    m_chooseFolder->setEnabled(false);

    // Starts at -1 so that the first report passes even at step 0. It is held by pointer because
    // the progress function may be copied, and the copies must agree on the last step told.
    auto shown = std::make_shared<int>(-1);
    // The worker tells the progress only when the bar would move.
    const GtfsFeedLoad::Progress progress = [this, shown, read](qint64 done, qint64 total) {
        // Multiplied before dividing, as whole numbers would otherwise lose the fraction: 3 done
        // of 12 gives 3 * 1000 / 12 = 250. A total of 0 gives step 0, and more done than the total
        // stays at 1000.
        const int step = total > 0 ? static_cast<int>(std::min(done, total) * kProgressSteps / total) : 0;
        if (step == *shown)
            return;
        *shown = step;
        // This runs on the worker, and widgets may be touched only from the dialog's own thread,
        // hence the queued call.
        QMetaObject::invokeMethod(
            this, [this, step, read] {
                if (read == m_reads)
                    m_progress->setValue(step);
            },
            Qt::QueuedConnection);
    };
    // The thread's function owns the work and a share of the flag, so both live as long as the
    // thread needs them.
    m_thread = QThread::create([work = std::move(work), cancel = m_cancel, progress] { work(*cancel, progress); });
    // With the dialog as the receiver, this handler runs on the dialog's thread although the
    // signal comes from the worker. It is connected before start(), as a short read could
    // otherwise end unnoticed.
    connect(m_thread, &QThread::finished, this, [this, finished = std::move(finished)] {
        m_thread->deleteLater();
        // Reset before finished() is called, because routeFinished() may start the next read
        // there. Doing it afterwards would wipe out the pointer to that new thread.
        m_thread = nullptr;
        m_progress->setVisible(false);
        m_cancelLoad->setVisible(false);
        m_chooseZip->setEnabled(true);
        m_chooseFolder->setEnabled(true);
        finished();
    });
    m_thread->start();
}

void GtfsImportDialog::cancelLoad()
{
    // Only a request: the read ends when the loader next looks at the flag, and until then the
    // button is disabled to show that the request was taken.
    if (m_cancel)
        *m_cancel = true;
    // Tells the user's own stop from the one patternChosen() asks for when it changes to another
    // route. routeFinished() drops the choice after the former and reads on after the latter.
    m_stopAsked = true;
    m_cancelLoad->setEnabled(false);
}

// After a stop or a failure m_list stays empty, as openFeed() left it, and so does the tree.
void GtfsImportDialog::listFinished(const GtfsFeedLoad::ListResult &result)
{
    switch (result.outcome) {
    case GtfsFeedLoad::Outcome::Cancelled:
        showMessage(QStringLiteral("読み込みを中止しました。"), false);
        break;
    case GtfsFeedLoad::Outcome::Failed:
        showMessage(QStringLiteral("フィードを読めません: ") + result.error, true);
        break;
    case GtfsFeedLoad::Outcome::Loaded:
        // Kept before the tree is filled, since fillTree() reads m_list.
        m_list = result.list;
        fillTree();
        if (m_list->patterns.isEmpty())
            showMessage(QStringLiteral("このフィードには取り込める便がありません。"), true);
        else
            showMessage(QStringLiteral("取り込む停車パターンを選んでください。"), false);
        break;
    }
    // Sent for every outcome, so a listener learns that the read is over, not that it succeeded.
    emit feedLoaded();
}

void GtfsImportDialog::fillTree()
{
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    const GtfsFeedList &list = *m_list;
    for (int r = 0; r < list.routes.size(); ++r) {
        const GtfsRoute &route = list.routes[r];
        auto *routeItem = new QTreeWidgetItem(m_tree, {routeTitle(list, r)});
        // A route without patterns stays in the tree, greyed and with a note, so that the user
        // does not look for it in vain.
        if (route.patterns.isEmpty()) {
            routeItem->setText(2, QStringLiteral("使える便がありません"));
            routeItem->setDisabled(true);
        }
        for (qsizetype p = 0; p < route.patterns.size(); ++p) {
            const GtfsListedPattern &pattern = list.patterns[route.patterns[p]];
            QString departs;
            // A negative departure means that no time is known, and the cell stays empty. One time
            // is shown when the earliest and latest agree, otherwise both.
            if (pattern.earliestDeparture >= 0) {
                departs = clock(pattern.earliestDeparture);
                if (pattern.latestDeparture != pattern.earliestDeparture)
                    departs += QStringLiteral("〜") + clock(pattern.latestDeparture);
            }
            auto *item = new QTreeWidgetItem(routeItem, {QStringLiteral("パターン %1").arg(p + 1), QString::number(pattern.stopCount),
                                                         pattern.first.name + QStringLiteral(" → ") + pattern.last.name, departs,
                                                         QString::number(pattern.trips)});
            // Only the rows of patterns carry this number, an index into m_list's patterns; the
            // label beside it counts from 1 within the route. chosenPattern() tells a route's row
            // by the lack of it.
            item->setData(0, Qt::UserRole, route.patterns[p]);
        }
        routeItem->setExpanded(true);
    }
}

// Gives -1 both when nothing is chosen and when the row of a route is. The number belongs to
// m_list and must not be used as an index into m_route's patterns.
int GtfsImportDialog::chosenPattern() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return -1;
    return item->data(0, Qt::UserRole).toInt();
}

// A pattern of the route read last is shown at once; of another route, that
// route is read first (a read of another one under way is stopped, and its
// end starts this one's).
void GtfsImportDialog::patternChosen()
{
    // Cleared before anything else, so that the former pattern cannot be imported while the new
    // one's route is still being read.
    clearPreview();
    const int listed = chosenPattern();
    if (listed < 0)
        return;
    m_stopAsked = false; // a choice made after 中止 is read all the same
    const int route = m_list->patterns[listed].route;
    if (m_route && m_routeOf == route) {
        showPattern();
        return;
    }
    showMessage(QStringLiteral("系統 %1 を読み込んでいます…").arg(QString::fromUtf8(m_list->routes[route].id)), false);
    // A read of this same route is left to run, as routeFinished() looks up the choice again and
    // shows whichever of the route's patterns is chosen by then. A read of another route is only
    // told to stop; the new one starts from its end handler.
    if (!m_thread)
        readRoute(listed);
    else if (m_reading != route && m_cancel)
        *m_cancel = true;
}

void GtfsImportDialog::clearPreview()
{
    // Has to come first: clearing m_departure below sends its signal to partChanged(), which
    // returns at once only because no pattern is set. fillSplit() at the end hides its row for the
    // same reason.
    m_pattern = -1;
    clearPart();
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    m_departure->clear();
    m_departure->setVisible(false);
    m_departureLabel->setVisible(false);
    fillSplit();
}

// Reads the route of the listed pattern by its first trip, in the encoding
// the list was read in. The route read before is let go first, so that two
// are never held at once.
void GtfsImportDialog::readRoute(int listed)
{
    const int route = m_list->patterns[listed].route;
    m_route.reset();
    m_routeOf = -1;
    // Lets patternChosen() see whether the read under way is already the one it needs.
    m_reading = route;
    auto result = std::make_shared<GtfsFeedLoad::RouteResult>();
    startWorker(
        QStringLiteral("系統を読み込み中 %p%"),
        [load = m_feedLoad.route, path = m_feedPath, trip = m_list->patterns[listed].firstTrip, encoding = m_list->encoding,
         result](const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress) {
            *result = load(path, trip, encoding, cancel, progress);
        },
        [this, route, result] { routeFinished(route, *result); });
}

// Ends a route's read by asking the tree again what is wanted, as the choice may have changed
// while the worker ran. It shows the pattern, reports a failure or starts another read.
void GtfsImportDialog::routeFinished(int route, const GtfsFeedLoad::RouteResult &result)
{
    m_reading = -1;
    // A route that was read is kept even if the user has asked to stop or has chosen a route's row
    // meanwhile; a later choice of one of its patterns is then shown without a new read.
    if (result.outcome == GtfsFeedLoad::Outcome::Loaded) {
        m_route = result.index;
        m_routeOf = route;
        // read in the encoding the list found, which the report tells
        m_route->encodingNote = m_list->encodingNote;
    }
    if (m_stopAsked) {
        // The choice is taken back without a signal. With no current item, a click on the same
        // pattern counts as a change again and reaches patternChosen().
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(nullptr);
        clearPreview();
        showMessage(QStringLiteral("読み込みを中止しました。"), false);
        emit routeLoaded();
        return;
    }
    // Say route 3 is being read and the user chooses route 5: wanted is 5, m_routeOf is 3 or -1,
    // and route 5 is read next. If the user went to 5 and back to 3, the read of 3 ended as
    // cancelled and is begun again. A failed read of the wanted route is reported, not repeated,
    // which would go on without end.
    const int listed = chosenPattern();
    const int wanted = listed < 0 ? -1 : m_list->patterns[listed].route;
    // another route was chosen meanwhile, or this one again after its read was stopped
    if (wanted >= 0 && wanted != m_routeOf && (wanted != route || result.outcome == GtfsFeedLoad::Outcome::Cancelled)) {
        readRoute(listed);
        return;
    }
    // The row of a route or nothing is chosen now, so the line about reading is taken away.
    if (wanted < 0)
        showMessage(QString(), false);
    else if (result.outcome == GtfsFeedLoad::Outcome::Failed)
        showMessage(QStringLiteral("系統を読めません: %1\nフィードが一覧を読んだ後に変わったのかもしれません。フィードをもう一度選んでください。")
                        .arg(result.error),
                    true);
    else
        showPattern();
    // Sent after a failure too, but not when the read was passed on to another route above; that
    // one sends it at its own end.
    emit routeLoaded();
}

// What keeps the listed pattern from being the one the route's read found,
// when the feed changed on disk after its list was read; else empty.
QString GtfsImportDialog::changedFeed(const GtfsListedPattern &listed) const
{
    const QString trip = QString::fromUtf8(listed.firstTrip);
    QString why;
    const int pattern = m_route->patternOfTrip.value(listed.firstTrip, -1);
    // Asked first because it knows the reason; the lookup of the pattern could only say that the
    // trip is absent.
    if (const GtfsUnusableTrip *bad = m_route->unusableTrip(listed.firstTrip)) {
        why = QStringLiteral("便 %1 は取り込めません: %2").arg(trip, bad->reason);
    } else if (pattern < 0) {
        why = QStringLiteral("便 %1 がありません").arg(trip);
    } else {
        // The two reads number their routes and stops separately, so the ends and the route are
        // compared by id. The count of stops is compared as well, which catches a stop added or
        // taken out between the same two ends.
        const GtfsPattern &found = m_route->patterns[pattern];
        if (found.stops.size() != listed.stopCount || m_route->stops[found.stops.first()].id != listed.first.id ||
            m_route->stops[found.stops.last()].id != listed.last.id ||
            m_route->routes[found.route].id != m_list->routes[listed.route].id)
            why = QStringLiteral("便 %1 の停留所が一覧と違います").arg(trip);
    }
    if (why.isEmpty())
        return {};
    return QStringLiteral("フィードが一覧を読んだ後に変わりました: %1。フィードをもう一度選んでください。").arg(why);
}

// The chosen pattern from its route's read: everything the dialog shows of
// it and writes comes from there.
void GtfsImportDialog::showPattern()
{
    const int listed = chosenPattern();
    // Nothing is shown unless the route in memory is the one the chosen pattern belongs to.
    if (listed < 0 || !m_route || m_list->patterns[listed].route != m_routeOf)
        return;
    // On a mismatch m_pattern keeps the -1 from clearPreview(), so neither preview nor import can
    // follow.
    if (const QString changed = changedFeed(m_list->patterns[listed]); !changed.isEmpty()) {
        showMessage(changed, true);
        return;
    }
    // From here on the pattern is counted in m_route. The trip's id is the link between the two
    // numberings, and changedFeed() has just made sure that it is found.
    m_pattern = m_route->patternOfTrip.value(m_list->patterns[listed].firstTrip);
    const GtfsPattern &chosen = m_route->patterns[m_pattern];
    const int stops = static_cast<int>(chosen.stops.size());
    m_from->setEnabled(true);
    m_to->setEnabled(true);
    // The blockers hold to the end of the method. Each range, value and item set below would
    // otherwise run a whole preview on a half-set part; the one call of partChanged() near the end
    // replaces them all.
    const QSignalBlocker fromQuiet(m_from);
    const QSignalBlocker toQuiet(m_to);
    const QSignalBlocker departureQuiet(m_departure);
    m_departure->clear();
    for (const int departure : chosen.firstTripDepartures)
        m_departure->addItem(clock(departure) + QStringLiteral(" 発"), departure);
    // With a single departure the box is hidden but still holds it, so partChanged() passes it on
    // just the same.
    const bool repeated = chosen.firstTripDepartures.size() > 1;
    m_departure->setVisible(repeated);
    m_departureLabel->setVisible(repeated);
    // The ranges go before the values, since a spin box cuts a value to the range it has at that
    // moment and the former pattern may have been shorter.
    m_from->setRange(1, stops);
    m_to->setRange(1, stops);
    m_from->setValue(1);
    m_to->setValue(stops);
    // Proposes the route's short name when it is a number and its file does not exist yet,
    // otherwise the next free number.
    m_number->setValue(freeRouteNumber(destination(), routeNumberOf(m_route->routes[chosen.route].shortName)));
    fillSplit();
    partChanged();
    // Called outright because setValue() sends no signal when the number stays the same, while the
    // clearing of the former pattern says nothing about the files now in the folder.
    numberChanged();
}

// The fares, report and import of the part shown, until another is shown.
void GtfsImportDialog::clearPart()
{
    // The preview and the import button go together: the button is on only while m_preview holds
    // what the table shows.
    m_preview.reset();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
    m_summary->clear();
    m_import->setEnabled(false);
}

void GtfsImportDialog::partChanged()
{
    // Runs the whole import in memory for the part, number of shared stops and departure now set,
    // and shows its fares and report. Nothing is written here. The fields of the request not set
    // below keep their defaults.
    const int pattern = m_pattern;
    // The spin boxes and lists also send their signals while no pattern is shown.
    if (pattern < 0)
        return;
    clearPart();
    if (!m_route->fareProblem.isEmpty()) {
        showMessage(QStringLiteral("運賃を読めないので取り込めません: ") + m_route->fareProblem, true);
        return;
    }
    GtfsImportRequest request;
    request.pattern = pattern;
    request.from = m_from->value();
    request.to = m_to->value();
    request.overlap = m_overlap->value();
    request.japanese = true;
    // With an empty box the request keeps -1, which stands for the earliest departure.
    if (m_departure->count() > 0)
        request.departure = m_departure->currentData().toInt();
    GtfsImportResult result = GtfsRouteImport::run(*m_route, request);
    // After a refusal the table stays empty and the button off, as clearPart() left them, until
    // another change gives a part that can be imported.
    if (result.outcome != GtfsImportResult::Outcome::Imported) {
        showMessage(QStringLiteral("取り込めません: ") + result.error, true);
        return;
    }
    const int rows = static_cast<int>(result.records.size());
    // The table is square: each stop of the part has a row, and the ticket of the same number has
    // a column.
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(rows);
    QStringList names;
    for (int r = 0; r < rows; ++r) {
        names << QStringLiteral("%1 %2").arg(r + 1).arg(Cp932::decode(result.records[r].StopName));
        for (int c = 0; c < rows; ++c) {
            const int ticket = c + 1;
            // Ticket 60 is column 60 of records, ticket 61 is column 1 of furtherRecords and
            // ticket 150 its column 90. furtherRecords is empty for a part of up to 60 stops, but
            // then no ticket goes beyond 60 and it is not touched.
            const std::int16_t fare = ticket <= GtfsRouteImport::TicketPositions
                                          ? result.records[r].Column(ticket)
                                          : result.furtherRecords[r].Column(ticket - GtfsRouteImport::TicketPositions);
            auto *cell = new QTableWidgetItem(QString::number(fare));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, cell);
        }
    }
    m_grid->setVerticalHeaderLabels(names);
    QStringList summary = result.summary;
    // An empty timetable has no first or last stop to ask for times, so the note giving the reason
    // takes its place.
    summary << (result.timetable.isEmpty()
                    ? QStringLiteral("時刻表なし: ") + result.timetableNote
                    : QStringLiteral("時刻表: %1 停留所、%2 発 〜 %3 着（便 %4）")
                          .arg(result.timetable.size())
                          .arg(clock(result.timetable.first().departure), clock(result.timetable.last().arrival),
                               QString::fromUtf8(m_route->patterns[pattern].firstTrip)));
    // What the command line reports after its summary: the route's trips
    // left out and the rows of the feed skipped.
    for (const GtfsUnusableTrip &trip : m_route->unusableTrips) {
        if (trip.route == m_route->patterns[pattern].route)
            summary << QStringLiteral("この系統の便 %1 は取り込めません: %2").arg(QString::fromUtf8(trip.id), trip.reason);
    }
    summary << m_route->problems;
    m_summary->setText(summary.join(u'\n'));
    // Moved only now, as the lines above still read the result. The button is turned on after it,
    // so that importClicked() finds a preview.
    m_preview = std::move(result);
    m_import->setEnabled(true);
    showMessage(QString(), false);
}

// Names the folder that settleFolder() would propose, without asking or creating anything. The
// import itself may go elsewhere if the user picks another folder there.
QString GtfsImportDialog::destination() const
{
    return UserFolders::newRoutesFolder(m_folder ? m_folder() : QString()).folder;
}

QString GtfsImportDialog::farePath() const
{
    return QDir(destination()).filePath(QString::number(m_number->value()) + QStringLiteral(".hy3"));
}

int GtfsImportDialog::freeRouteNumber(const QString &folder, std::optional<int> wanted)
{
    const QDir dir(folder);
    for (int number = wanted.value_or(1); number <= kMaxRouteNumber; ++number) {
        if (!QFileInfo::exists(dir.filePath(QString::number(number) + QStringLiteral(".hy3"))))
            return number;
    }
    return wanted.value_or(1);
}

void GtfsImportDialog::numberChanged()
{
    const QString name = QString::number(m_number->value()) + QStringLiteral(".hy3");
    // Only a warning in advance; importClicked() looks again in the folder finally settled and
    // asks before it replaces a file.
    if (QFileInfo::exists(farePath())) {
        m_numberNote->setText(QStringLiteral("%1 はもうあります。取り込むと書き換えます。").arg(name));
        m_numberNote->setStyleSheet(QStringLiteral("color: #c00000;"));
    } else {
        m_numberNote->setText(QStringLiteral("%1 として %2 に書き込みます。").arg(name, QDir::toNativeSeparators(destination())));
        m_numberNote->setStyleSheet(QString());
    }
}

// A newcomer's working folder is wherever the program was started (the
// source checkout, after README): the routes go to a folder of the user's
// own instead, asked for once, and the fare folder option is set to it so
// that the panel's リセット reads what was written.
std::optional<QString> GtfsImportDialog::settleFolder()
{
    const QString option = m_folder ? m_folder() : QString();
    const UserFolders::RouteDestination to = UserFolders::newRoutesFolder(option);
    QString folder = to.folder;
    // The user is asked only when the folder is a proposal; a fare folder already settled is used
    // without a question.
    if (to.proposed) {
        const QString why = option.isEmpty()
                                ? QStringLiteral("運賃データのフォルダがまだ決まっていません。")
                                : QStringLiteral("運賃データのフォルダ %1 はプログラムのデータなので、書き込みません。")
                                      .arg(QDir::toNativeSeparators(option));
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        why + QStringLiteral("\n取り込む系統は次のフォルダに保存し、運賃データと放送用データのフォルダにします。\n\n") +
                            QDir::toNativeSeparators(folder),
                        QMessageBox::NoButton, this);
        QPushButton *yes = ask.addButton(QStringLiteral("このフォルダに保存"), QMessageBox::AcceptRole);
        QPushButton *other = ask.addButton(QStringLiteral("別のフォルダを選ぶ..."), QMessageBox::ActionRole);
        ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        ask.setDefaultButton(yes);
        ask.exec();
        // Cancel, or closing the box, leads to the last branch and gives up the import without a
        // message.
        if (ask.clickedButton() == other) {
            folder = Lk3FolderDlg(this, QStringLiteral("取り込む系統を保存するフォルダを選んでください"), QString());
            if (folder.isEmpty())
                return std::nullopt;
            // A folder picked by hand is held to the same rule as the option: the program's own
            // data is not written to.
            if (UserFolders::isProgramData(folder)) {
                showMessage(QStringLiteral("%1 はプログラムのデータなので書き込めません。別のフォルダを選んでください。")
                                .arg(QDir::toNativeSeparators(folder)),
                            true);
                return std::nullopt;
            }
        } else if (ask.clickedButton() != yes) {
            return std::nullopt;
        }
    }
    // mkpath() makes the folders above it as well and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        showMessage(QStringLiteral("書き込めません: フォルダ %1 を作れません").arg(QDir::toNativeSeparators(folder)), true);
        return std::nullopt;
    }
    // Told only after the folder exists, so that the option is never set to one that could not be
    // made, and only for a folder settled just now.
    if (to.proposed && m_folderUse)
        m_folderUse(folder);
    return folder;
}

void GtfsImportDialog::importClicked()
{
    if (!m_preview || m_pattern < 0)
        return;
    // Settled before the path is built, since both the check for an existing file and the writing
    // need the final folder.
    const std::optional<QString> folder = settleFolder();
    if (!folder)
        return;
    const int number = m_number->value();
    // Built from the settled folder and not taken from farePath(), which knows only the proposed
    // one.
    const QString path = QDir(*folder).filePath(QString::number(number) + QStringLiteral(".hy3"));
    if (QFileInfo::exists(path)) {
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        QStringLiteral("系統 %1 の運賃データ %2 を書き換えますか？").arg(number).arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Yes | QMessageBox::No, this);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    GtfsRouteFiles::Choices choices;
    choices.replaceTape = m_replaceTape->isChecked();
    choices.japanese = true;
    choices.heading = GtfsRouteFiles::tripHeading(*m_route, m_pattern);
    // Writes the very result the table shows; the import is not run again.
    const GtfsRouteFiles::Written written = GtfsRouteFiles::write(path, QString::number(number), *m_preview, choices);
    // Done after a failure as well: the file may exist by now and the fare folder may have
    // changed, and the note beside the number depends on both.
    numberChanged();
    if (!written.ok) {
        showMessage(QStringLiteral("書き込めません: ") + written.error, true);
        return;
    }
    // The lines about the written files are joined on after arg() has run, so a percent sign in a
    // path is left as it is.
    showMessage(QStringLiteral("系統 %1 を取り込みました。系統設定で %1 を入れてリセットすると、この系統になります。\n").arg(number) +
                    written.lines.join(u'\n'),
                false);
    // Sent only when the writing succeeded, so a listener can count on the route's files.
    emit routeImported(number);
}

// Replaces the message shown before; an empty text clears it. The style is set each time, so that
// the red of an error does not stay on the next plain message.
void GtfsImportDialog::showMessage(const QString &text, bool error)
{
    m_message->setText(text);
    m_message->setStyleSheet(error ? QStringLiteral("color: #c00000;") : QString());
}
