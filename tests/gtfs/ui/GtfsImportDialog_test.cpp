/*
 * Drives the GTFS import dialog by mouse and keys, first alone and then from the panel's menu, and
 * judges it by its labels, its grid and the files it leaves. The file and folder choosers are
 * answered by functions the tests set. A feed is read in two steps on a worker: choosing it reads
 * the list of routes and patterns, clicking a pattern reads that pattern's route, and each must be
 * waited for before its result is looked at. Some tests put in load functions that hold a read.
 * The last tests take an imported route on to the reset and the automatic run.
 */
#include "tests/QtPrinters.h"
#include "tests/WhenModalOpens.h"
#include "tests/gtfs/TestFeed.h"
#include "tests/operation/ui/PanelFixture.h"
#include "tools/hy3tool/Hy3Tool.h"

#include "gtfs/ui/GtfsImportDialog.h"
#include "operation/AutoRun.h"
#include "operation/TimetableFile.h"
#include "operation/ui/AutoRunWindow.h"
#include "platform/Cp932.h"
#include "platform/ui/Lk3FileDlg.h"
#include "platform/ui/Lk3FolderDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>

namespace {

const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");
const QString SampleFolder = QStringLiteral(GTFS_TEST_DATA "/minato");

// Waits for the read of the route of the pattern chosen, when one runs.
void waitForRoute(GtfsImportDialog &dialog)
{
    // A pattern whose route is held already starts no read and sends no signal; waiting for one
    // would run into the timeout.
    if (!dialog.loading())
        return;
    QSignalSpy read(&dialog, &GtfsImportDialog::routeLoaded);
    // The 20 seconds are an upper limit and no delay: wait() returns as soon as the signal
    // arrives.
    ASSERT_TRUE(read.wait(20000));
}

// The dialog alone, writing into a folder of its own, its feed chosen with
// the program's file chooser answered by the test.
class GtfsImportDialogTest : public testing::Test
{
protected:
    // The dialog gets its target folder from a function, so the imports of these tests land in the
    // temporary folder.
    GtfsImportDialogTest() : dialog([this] { return folder.path(); }) { dialog.show(); }

    ~GtfsImportDialogTest() override
    {
        // The chooser functions are kept outside the fixture, and the one choose() sets captures
        // this. Left in place it would point to a fixture that is gone.
        setFileChooser({});
        setFolderChooser({});
    }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Chooses the feed as a user does and waits for the worker to read it.
    void choose(const QString &feed, bool asFolder = false)
    {
        if (asFolder) {
            setFolderChooser([feed](const FolderChooserRequest &) { return feed; });
            click(dialog.folderButton());
        } else {
            // Keeps the request as well as answering it, so that a test can check what the dialog
            // asked for.
            setFileChooser([this, feed](const FileChooserRequest &request) {
                asked = request;
                return feed;
            });
            click(dialog.zipButton());
        }
        // A feed that is refused ends the loading too, so the tests of broken feeds go through
        // here and then look at the message.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog.loading(); }, 20000));
    }

    // Finds a route by the id in brackets at the end of its row. The opening bracket is part of
    // the match, so "(R1)" is not found in a row that ends in "(XR1)". Null when the route is not
    // listed.
    QTreeWidgetItem *routeItem(const QString &id) const
    {
        for (int i = 0; i < dialog.patternTree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = dialog.patternTree()->topLevelItem(i);
            if (item->text(0).endsWith(QStringLiteral("(") + id + QStringLiteral(")")))
                return item;
        }
        return nullptr;
    }

    // Clicks the row of a route's pattern (1-based) in the list, and waits
    // for its route to be read where it was not read before.
    void pickPattern(const QString &route, int pattern)
    {
        clickPattern(route, pattern);
        waitForRoute(dialog);
    }

    // Clicks and does not wait, for the tests that act while a read is running. A mouse click goes
    // to a position in the viewport, so the row has to be scrolled into view first; the last check
    // shows that the click landed on it.
    void clickPattern(const QString &route, int pattern)
    {
        QTreeWidgetItem *item = routeItem(route);
        ASSERT_NE(item, nullptr) << route.toStdString();
        QTreeWidgetItem *child = item->child(pattern - 1);
        ASSERT_NE(child, nullptr);
        QTreeWidget *tree = dialog.patternTree();
        tree->scrollToItem(child);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(child).center());
        ASSERT_EQ(tree->currentItem(), child);
    }

    // Row is the stop and column the ticket, both counted from 1 as on the board, while the table
    // counts from 0: grid(2, 1) reads item(1, 0), which for route 12 is 180 + 40 = 220. The cell
    // must exist, as item() gives null outside the table.
    int grid(int row, int column) const { return dialog.fareGrid()->item(row - 1, column - 1)->text().toInt(); }

    // Types a value into a spin box, as a user does.
    static void type(QSpinBox *box, int value)
    {
        // With the old value selected the digits replace it instead of joining it. Tab moves the
        // focus on, which ends the editing.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // Declared before the dialog, so it is made first and removed last: the function the dialog
    // asks for its folder finds it for as long as the dialog lives.
    QTemporaryDir folder;
    GtfsImportDialog dialog;
    FileChooserRequest asked;
};

TEST_F(GtfsImportDialogTest, TheSampleFeedListsItsRoutesAndPatterns)
{
    choose(SampleZip);
    EXPECT_EQ(asked.nameFilters, qtNameFilters({{QStringLiteral("GTFSフィード(*.zip)"), QStringLiteral("*.zip")}}));
    EXPECT_FALSE(dialog.progressBar()->isVisible());
    QTreeWidgetItem *outbound = routeItem(QStringLiteral("R12_out"));
    ASSERT_NE(outbound, nullptr);
    ASSERT_EQ(outbound->childCount(), 2);
    // Each entry matches columns 1 to 4 of a pattern's row. Departures are shown as a range from
    // the first to the last, and as a single time where only one trip runs.
    const struct { int pattern; const char *stops; const char *ends; const char *departs; const char *trips; } expected[] = {
        {1, "8", "みなと駅前 → みなと営業所", "06:30〜07:30", "2"},
        {2, "3", "みなと駅前 → 中央病院", "08:00", "1"},
    };
    for (const auto &e : expected) {
        const QTreeWidgetItem *item = outbound->child(e.pattern - 1);
        EXPECT_EQ(item->text(1), QString::fromUtf8(e.stops));
        EXPECT_EQ(item->text(2), QString::fromUtf8(e.ends));
        EXPECT_EQ(item->text(3), QString::fromUtf8(e.departs));
        EXPECT_EQ(item->text(4), QString::fromUtf8(e.trips));
    }
    EXPECT_NE(routeItem(QStringLiteral("R12_in")), nullptr);
    EXPECT_NE(routeItem(QStringLiteral("R50")), nullptr);
    EXPECT_FALSE(dialog.importButton()->isEnabled()); // nothing chosen yet
}

TEST_F(GtfsImportDialogTest, RoutesOfSeveralAgenciesShowTheirAgency)
{
    FeedFiles files = smallFeed();
    // The two routes have the same number and the same long name, so the agency in front and the
    // id at the end are what tells the rows apart.
    files["agency.txt"] = "agency_id,agency_name\nA1,東バス\nA2,西バス\n";
    files["routes.txt"] = "route_id,agency_id,route_short_name,route_long_name\nR1,A1,1,駅前→終点\nR2,A2,1,駅前→終点\n";
    files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,終点\nR2,daily,T2,終点\n";
    // The header taken over from smallFeed has a distance as its sixth column, so the added rows
    // carry one too. T2 ends at the second stop.
    files["stop_times.txt"] += "T2,09:00:00,09:00:00,A,1,0\nT2,09:05:00,09:05:00,B,2,450\n";
    QTemporaryDir feed;
    ASSERT_TRUE(writeFeedFolder(feed.path(), files));
    choose(feed.path(), true);
    ASSERT_NE(routeItem(QStringLiteral("R1")), nullptr);
    ASSERT_NE(routeItem(QStringLiteral("R2")), nullptr);
    EXPECT_EQ(routeItem(QStringLiteral("R1"))->text(0), QStringLiteral("【東バス】1 駅前→終点 (R1)"));
    EXPECT_EQ(routeItem(QStringLiteral("R2"))->text(0), QStringLiteral("【西バス】1 駅前→終点 (R2)"));
}

TEST_F(GtfsImportDialogTest, APatternShowsItsFaresAsTheTicketGridAndProposesAFreeNumber)
{
    choose(SampleFolder, true);
    pickPattern(QStringLiteral("R12_out"), 1);
    EXPECT_EQ(dialog.numberBox()->value(), 12); // the route's own number, free
    EXPECT_TRUE(dialog.numberNote()->text().startsWith(QStringLiteral("12.hy3 として")));
    ASSERT_EQ(dialog.fareGrid()->rowCount(), 8);
    ASSERT_EQ(dialog.fareGrid()->columnCount(), 8);
    // A row is headed by the position of the stop and its name, so the grid can be read without
    // the list beside it.
    EXPECT_EQ(dialog.fareGrid()->verticalHeaderItem(0)->text(), QStringLiteral("1 みなと駅前"));
    // 180 yen and 40 more for every stop ridden, for the holder of ticket c at stop r.
    for (const auto &[row, ticket] : {std::pair{2, 1}, {8, 1}, {8, 7}, {5, 3}})
        EXPECT_EQ(grid(row, ticket), 180 + 40 * (row - ticket)) << row << "/" << ticket;
    EXPECT_TRUE(dialog.importButton()->isEnabled());

    // With 12 taken the next free number is offered; choosing 12 anyway is flagged.
    QFile taken(folder.filePath(QStringLiteral("12.hy3")));
    // An empty file is enough: a number counts as taken because the file is there, whatever it
    // holds.
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // The number is proposed when a pattern is picked. Picking the other pattern and then the
    // first again makes the dialog look at the folder anew, and 12 gives way to 13.
    pickPattern(QStringLiteral("R12_out"), 2);
    pickPattern(QStringLiteral("R12_out"), 1);
    EXPECT_EQ(dialog.numberBox()->value(), 13);
    // A number typed by the user is not moved on to a free one; the note below the box warns of
    // the overwrite instead.
    type(dialog.numberBox(), 12);
    EXPECT_EQ(dialog.numberNote()->text(), QStringLiteral("12.hy3 はもうあります。取り込むと書き換えます。"));
}

TEST_F(GtfsImportDialogTest, ImportWritesTheFareFileTheAnnouncementsAndTheTimetable)
{
    choose(SampleZip);
    pickPattern(QStringLiteral("R12_out"), 1);
    click(dialog.importButton());
    const QString text = dialog.messageLabel()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("系統 12 を取り込みました。"))) << text.toStdString();
    for (const char *name : {"12.hy3", "12tp.csv", "12tt.csv", "readings.csv"})
        EXPECT_TRUE(QFileInfo(folder.filePath(QLatin1String(name))).size() > 0) << name;
    EXPECT_TRUE(text.contains(QStringLiteral("時刻のある停留所 8、06:30:00 〜 06:51:00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("readings.csv: 8 readings added"))) << text.toStdString();
    // Read back by the program's own reader, so the timetable is proved usable and not merely
    // present.
    const TimetableResult timetable = TimetableFile::read(folder.filePath(QStringLiteral("12tt.csv")));
    EXPECT_EQ(timetable.outcome, TimetableOutcome::Loaded);
    EXPECT_EQ(timetable.stops.size(), 8);

    // Again onto the same number: asked first; No writes nothing.
    const QDateTime written = QFileInfo(folder.filePath(QStringLiteral("12.hy3"))).lastModified();
    QString question;
    // The answer must be set before the click. The message box runs an event loop of its own
    // inside the click, which returns only when the box has been closed.
    whenModalOpens([&](QWidget *box) {
        question = static_cast<QMessageBox *>(box)->text();
        static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
    });
    // Typed again, so that the import goes onto the file just written whatever number the dialog
    // proposes by now.
    type(dialog.numberBox(), 12);
    click(dialog.importButton());
    EXPECT_TRUE(question.startsWith(QStringLiteral("系統 12 の運賃データ"))) << question.toStdString();
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("12.hy3"))).lastModified(), written);
}

// The dialog has no flag for the encoding: an older feed in Shift_JIS is
// found out and read as such, and the report says so.
TEST_F(GtfsImportDialogTest, AShiftJisFeedImportsAndTheReportSaysHowItWasRead)
{
    FeedFiles files = smallFeed();
    // These three files hold the Japanese text. The others are plain ASCII, which has the same
    // bytes in both encodings, so the whole feed is Shift_JIS after this.
    for (const char *name : {"stops.txt", "routes.txt", "trips.txt"})
        files[name] = Cp932::encode(QString::fromUtf8(files[name]));
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("sjis")), files));
    choose(folder.filePath(QStringLiteral("sjis")), true);
    ASSERT_NE(routeItem(QStringLiteral("R1")), nullptr) << dialog.messageLabel()->text().toStdString();
    EXPECT_EQ(routeItem(QStringLiteral("R1"))->child(0)->text(2), QStringLiteral("駅前 → 終点"));
    pickPattern(QStringLiteral("R1"), 1);
    EXPECT_TRUE(dialog.summaryLabel()->text().contains(
        QStringLiteral("文字コード: UTF-8 ではないので（stops.txt line 2）、Shift_JIS（コードページ 932）として読みました")))
        << dialog.summaryLabel()->text().toStdString();
    EXPECT_EQ(dialog.fareGrid()->verticalHeaderItem(1)->text(), QStringLiteral("2 本町"));
    // Ticket 1 to stop 3 is the ride from zone ZA to ZC, which smallFeed prices with F2 at 250
    // yen. The re-encoding must not disturb the fares.
    EXPECT_EQ(grid(3, 1), 250);
    click(dialog.importButton());
    EXPECT_TRUE(dialog.messageLabel()->text().startsWith(QStringLiteral("系統 1 を取り込みました。")))
        << dialog.messageLabel()->text().toStdString();

    // Bytes that are no text of either encoding are refused with their line.
    files["stops.txt"] = "stop_id,stop_name,zone_id\nA,\xFF\xFE,ZA\nB,B,ZB\nC,C,ZC\n";
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("neither")), files));
    choose(folder.filePath(QStringLiteral("neither")), true);
    EXPECT_TRUE(dialog.messageLabel()->text().contains(
        QStringLiteral("stops.txt line 2 is not UTF-8 text, and as Shift_JIS: stops.txt line 2 is not Shift_JIS (code page 932) text")))
        << dialog.messageLabel()->text().toStdString();
    // The list of the feed imported just before has to go as well, or its routes would seem to
    // belong to the refused one.
    EXPECT_EQ(dialog.patternTree()->topLevelItemCount(), 0);
}

TEST_F(GtfsImportDialogTest, ATripRepeatedByFrequenciesOffersItsDepartures)
{
    FeedFiles files = smallFeed();
    // The template starts at 00:00:00 and gives only the intervals, ten minutes from the first
    // stop to the last.
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,00:00:00,00:00:00,A,1\nT1,00:05:00,00:06:00,B,2\nT1,00:10:00,00:10:00,C,3\n";
    // Every 1200 s from 07:00 gives 07:00, 07:20, 07:40, 08:00, 08:20 and 08:40. The next would be
    // 09:00, the end time itself, which is no departure any more: six in all.
    files["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs,exact_times\nT1,07:00:00,09:00:00,1200,1\n";
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("every20")), files));
    choose(folder.filePath(QStringLiteral("every20")), true);
    ASSERT_NE(routeItem(QStringLiteral("R1")), nullptr);
    const QTreeWidgetItem *pattern = routeItem(QStringLiteral("R1"))->child(0);
    EXPECT_EQ(pattern->text(3), QStringLiteral("07:00〜08:40"));
    EXPECT_EQ(pattern->text(4), QStringLiteral("6"));
    pickPattern(QStringLiteral("R1"), 1);
    QComboBox *departure = dialog.departureBox();
    // The box appears because this trip leaves more than once; the end of the test checks that it
    // is hidden again for a trip that leaves once.
    ASSERT_TRUE(departure->isVisible());
    EXPECT_EQ(departure->count(), 6);
    EXPECT_EQ(departure->currentText(), QStringLiteral("07:00 発"));
    departure->setFocus();
    // Two steps down from the first departure, 07:00, lead over 07:20 to 07:40.
    QTest::keyClick(departure, Qt::Key_Down);
    QTest::keyClick(departure, Qt::Key_Down);
    EXPECT_EQ(departure->currentText(), QStringLiteral("07:40 発"));
    EXPECT_TRUE(dialog.summaryLabel()->text().contains(QStringLiteral("時刻表: 3 停留所、07:40 発 〜 07:50 着")))
        << dialog.summaryLabel()->text().toStdString();
    click(dialog.importButton());
    const TimetableResult timetable = TimetableFile::read(folder.filePath(QStringLiteral("1tt.csv")));
    ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded);
    // The departure chosen is added to the template's times: 07:40 is 27,600 s, and the ten
    // minutes to the last stop make its arrival 28,200 s, which is 07:50.
    EXPECT_EQ(timetable.stops.first().departure, 7 * 3600 + 40 * 60);
    EXPECT_EQ(timetable.stops.last().arrival, 7 * 3600 + 50 * 60);

    // A trip that leaves once offers no choice.
    choose(SampleFolder, true);
    pickPattern(QStringLiteral("R12_out"), 1);
    EXPECT_FALSE(dialog.departureBox()->isVisible());
}

TEST_F(GtfsImportDialogTest, RefusalsAndFaultsAreShownAsTheCommandLineWordsThem)
{
    // A feed without its stop times.
    FeedFiles files = smallFeed();
    // smallFeed is complete, so the one file taken away is the one fault the message can be about.
    files.remove("stop_times.txt");
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("broken")), files));
    choose(folder.filePath(QStringLiteral("broken")), true);
    EXPECT_TRUE(dialog.messageLabel()->text().startsWith(QStringLiteral("フィードを読めません: ")));
    EXPECT_TRUE(dialog.messageLabel()->text().contains(QStringLiteral("the feed has no stop_times.txt")))
        << dialog.messageLabel()->text().toStdString();
    // A refused feed offers nothing to pick, so no pattern of it can reach the import.
    EXPECT_EQ(dialog.patternTree()->topLevelItemCount(), 0);

    // A pattern longer than the board's sixty tickets imports, its further
    // tickets shown in the grid; one longer than a route's 150 tickets is
    // refused with the split advice, until a part is chosen.
    files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    // Stop s is reached s minutes after 08:00, from 08:01 to 10:40 for the 160th: 8 + 160 / 60
    // gives the hour 10 and 160 % 60 the minute 40.
    for (int s = 1; s <= 160; ++s) {
        stops += QStringLiteral("S%1,停留所%1,Z%1\n").arg(s).toUtf8();
        times += QStringLiteral("T1,%1:%2:00,%1:%2:00,S%3,%3\n")
                     .arg(8 + s / 60)
                     .arg(s % 60, 2, 10, QLatin1Char('0'))
                     .arg(s)
                     .toUtf8();
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    // With no rules and a single fare every ride costs 200 yen, so each filled cell of the grid
    // can be checked against the same number.
    files.remove("fare_rules.txt");
    files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,200,JPY\n";
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("long")), files));
    choose(folder.filePath(QStringLiteral("long")), true);
    pickPattern(QStringLiteral("R1"), 1);
    EXPECT_TRUE(dialog.messageLabel()->text().contains(QStringLiteral("区間が 160 停留所ありますが、1 系統の整理券番号は 150 までです")))
        << dialog.messageLabel()->text().toStdString();
    // The pattern is listed and picked, but 160 stops are over the limit of 150, so the button
    // stays off until a part is chosen.
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    // Ending at the 70th stop makes a part of 70, within the limit, and the dialog has to take up
    // the new range without the pattern being picked again.
    type(dialog.toBox(), 70);
    EXPECT_TRUE(dialog.importButton()->isEnabled()) << dialog.messageLabel()->text().toStdString();
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 70);
    EXPECT_EQ(dialog.fareGrid()->columnCount(), 70);
    EXPECT_EQ(grid(60, 1), 200);
    EXPECT_EQ(grid(70, 61), 200) << "ticket 61 from the further tickets, not the fare file's sound column";
    EXPECT_EQ(grid(70, 62), 200) << "nor its distance column";
}

// A feed of long route names and a pattern longer than a route's 150
// tickets, on a screen smaller than 1280 x 1024: the dialog stays on it with
// its buttons and report, speaks Japanese, and splits the pattern by its own
// controls.
TEST_F(GtfsImportDialogTest, ALongPatternFitsTheScreenAndIsSplitByTheDialogsOwnControls)
{
    FeedFiles files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    // Two hundred stops, a minute apart, from 08:01 to 11:20.
    for (int s = 1; s <= 200; ++s) {
        // a blank after each name, trimmed and listed: a long report
        stops += QStringLiteral("S%1,\"停留所%1 \",Z%1\n").arg(s).toUtf8();
        times += QStringLiteral("T1,%1:%2:00,%1:%2:00,S%3,%3\n").arg(8 + s / 60).arg(s % 60, 2, 10, QLatin1Char('0')).arg(s).toUtf8();
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1,"
                          "中央駅前→県立中央病院前→市役所前→文化会館→桜ヶ丘→緑町三丁目→北高校前→ニュータウン中央→北台車庫→奥山車庫\n";
    // Without rules the report has to explain where the fares come from, one of the long lines
    // that the layout must hold.
    files.remove("fare_rules.txt");
    files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,200,JPY\n";
    ASSERT_TRUE(writeFeedFolder(folder.filePath(QStringLiteral("long")), files));
    choose(folder.filePath(QStringLiteral("long")), true);
    pickPattern(QStringLiteral("R1"), 1);

    const QRect screen = dialog.screen()->availableGeometry();
    // A condition of the test, not of the dialog: on a larger screen the checks below could pass
    // without the dialog having made itself fit.
    ASSERT_LE(screen.width(), 1280);
    ASSERT_LE(screen.height(), 1024);
    QTest::qWait(50); // the layout settles
    // The frame geometry counts the title bar and borders the window system adds, which take up
    // screen too.
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << "the dialog runs off the screen";
    // These widgets lie inside others, so their corner is mapped to the dialog's coordinates
    // before it is held against the dialog's own rectangle.
    for (QWidget *shown : {static_cast<QWidget *>(dialog.importButton()), static_cast<QWidget *>(dialog.reportArea())})
        EXPECT_TRUE(dialog.rect().contains(QRect(shown->mapTo(&dialog, QPoint(0, 0)), shown->size())));
    // the departures and the trips stay in view beside the long name
    QHeaderView *header = dialog.patternTree()->header();
    // The right edge of each column has to lie within the viewport, so that a long route name
    // cannot push the departures and the number of trips out to where one must scroll.
    for (const int column : {3, 4})
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), header->viewport()->width())
            << "column " << column;

    // The refusal speaks Japanese and names the dialog's controls, not the command line's options.
    const QString refusal = dialog.messageLabel()->text();
    EXPECT_TRUE(refusal.contains(QStringLiteral("「分け方」"))) << refusal.toStdString();
    for (const char *option : {"--from", "--to", "--overlap"})
        EXPECT_FALSE(refusal.contains(QLatin1String(option))) << refusal.toStdString();
    QComboBox *split = dialog.splitBox();
    ASSERT_TRUE(split->isVisible());
    QStringList parts;
    // Entry 0 of the box is not one of the parts, so the list starts at 1.
    for (int i = 1; i < split->count(); ++i)
        parts << split->itemText(i);
    // The first part takes the 150 stops a route can have. The second starts at the stop the first
    // ends with, so the two share one stop.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("1〜150 番目"), QStringLiteral("150〜200 番目")}));

    // Three shared stops: the parts move, and the second one is chosen as a user does.
    QSpinBox *overlap = dialog.overlapBox();
    // The first part still ends at 150, so with three stops shared the second starts at 150 - 3 +
    // 1 = 148.
    type(overlap, 3);
    EXPECT_EQ(split->itemText(2), QStringLiteral("148〜200 番目"));
    EXPECT_TRUE(dialog.messageLabel()->text().contains(QStringLiteral("「重ねる停留所」（いま 3）")));
    split->setFocus();
    // Two steps down from entry 0 reach the second part, and choosing it fills the two boxes for
    // the range.
    QTest::keyClick(split, Qt::Key_Down);
    QTest::keyClick(split, Qt::Key_Down);
    EXPECT_EQ(dialog.fromBox()->value(), 148);
    EXPECT_EQ(dialog.toBox()->value(), 200);
    EXPECT_TRUE(dialog.importButton()->isEnabled()) << dialog.messageLabel()->text().toStdString();
    // From 148 to 200, both ends counted, are 53 stops.
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 53);
    const QString report = dialog.summaryLabel()->text();
    EXPECT_TRUE(report.contains(QStringLiteral("運賃の規則のない欄: なし"))) << report.toStdString();
    // Each stop name was written with a blank at its end, so all 53 names of the part are changed,
    // and only those of the part are counted.
    EXPECT_TRUE(report.contains(QStringLiteral("変えた名前: 53"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("規則のない運賃（fare_rules.txt に行がありません）: "
                                               "フィードにひとつの運賃 F1（200 円）を、すべての乗車に")))
        << report.toStdString();
    for (const char *english : {"cells without", "the feed's", "names changed", "fare rules"})
        EXPECT_FALSE(report.contains(QLatin1String(english))) << english;
    QTest::qWait(50);
    // The summary has grown by the list of the 53 names since the first check, so the fit is
    // checked a second time.
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << "the report of the part pushed the dialog off the screen";
    // Holds whatever the size of the test's screen: the least height the layout asks for must not
    // grow with the texts.
    EXPECT_LE(dialog.minimumSizeHint().height(), 600) << "a smaller screen could not hold it";
}

// Every file of a folder, by name.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    // The map sorts by name, so two folders compare the same in whatever order they are listed.
    // Hidden files are taken along, so one left behind by a write would show. A file that cannot
    // be read gets a text of its own instead of passing for an empty one.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(folder).filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

// Removes the files, hidden ones too, and leaves subfolders alone.
void emptyFolder(const QString &folder)
{
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(QDir(folder).filePath(name));
}

// A pattern of more than 60 stops, one fare for every ride.
FeedFiles longFeed(int stopCount)
{
    // Stop s is called 停留所s, lies in a zone of its own and is reached s minutes after 08:00. With
    // the rules removed and a single fare left, the zones do not matter to the price.
    FeedFiles files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int s = 1; s <= stopCount; ++s) {
        stops += QStringLiteral("S%1,停留所%1,Z%1\n").arg(s).toUtf8();
        times += QStringLiteral("T1,%1:%2:00,%1:%2:00,S%3,%3\n").arg(8 + s / 60).arg(s % 60, 2, 10, QLatin1Char('0')).arg(s).toUtf8();
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    files.remove("fare_rules.txt");
    files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,200,JPY\n";
    return files;
}

// 取り込む writes, byte for byte, what the command line writes for the same
// trip and part: the dialog's preview and files come from a read of the
// route alone, as `hy3tool gtfs import --trip` reads it.
TEST_F(GtfsImportDialogTest, TheFilesWrittenAreTheCommandLinesForTheSameTripAndPart)
{
    // The feeds lie apart from the folder the dialog writes into, which is emptied for each case
    // and then compared file by file.
    QTemporaryDir feeds;
    FeedFiles sjis = smallFeed();
    for (const char *name : {"stops.txt", "routes.txt", "trips.txt"})
        sjis[name] = Cp932::encode(QString::fromUtf8(sjis[name]));
    FeedFiles every20 = smallFeed();
    // smallFeed's trip is timed from 08:00, yet the frequencies run it from 07:00. Its third
    // departure is therefore 07:40, as the command line is told below.
    every20["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs,exact_times\nT1,07:00:00,09:00:00,1200,1\n";
    for (const auto &[name, files] : {std::pair{"sjis", sjis}, {"every20", every20}, {"long", longFeed(160)}})
        ASSERT_TRUE(writeFeedFolder(feeds.filePath(QLatin1String(name)), files));
    struct Case
    {
        // One choice put in two ways: the fields up to laterDepartures are worked into the dialog
        // by hand, and trip with options says the same to the command line. A new case must keep
        // both sides in step.
        const char *name;
        QString feed;
        const char *route;
        int pattern;
        const char *trip;
        int from, to;    // 0: as proposed
        int laterDepartures; // steps down the departures
        QStringList options; // the same choice on the command line
    };
    const Case cases[] = {
        {"route 12 outbound, from the zip", SampleZip, "R12_out", 1, "T12o_1", 0, 0, 0, {}},
        {"its short working, from the folder", SampleFolder, "R12_out", 2, "T12o_x", 0, 0, 0, {}},
        {"a part of route 12", SampleZip, "R12_out", 1, "T12o_1", 2, 6, 0, {"--from", "2", "--to", "6"}},
        {"route 12 inbound", SampleZip, "R12_in", 1, "T12i_1", 0, 0, 0, {}},
        {"a repeated trip's third departure", feeds.filePath("every20"), "R1", 1, "T1", 0, 0, 2, {"--departure", "7:40"}},
        {"a Shift_JIS feed", feeds.filePath("sjis"), "R1", 1, "T1", 0, 0, 0, {"--encoding", "cp932"}},
        {"70 of 160 stops, tickets 61 on in NNx.hy3", feeds.filePath("long"), "R1", 1, "T1", 0, 70, 0, {"--to", "70"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Files of the case before would take the number the dialog wants to propose, bring up the
        // question about overwriting, and count as written in the comparison.
        emptyFolder(folder.path());
        // The sample and the made feeds come both as a zip and as folders; the ending of the path
        // decides which button is pressed.
        choose(c.feed, !c.feed.endsWith(QStringLiteral(".zip")));
        pickPattern(QString::fromLatin1(c.route), c.pattern);
        if (c.to)
            type(dialog.toBox(), c.to);
        if (c.from)
            type(dialog.fromBox(), c.from);
        // The key presses go to the box of departures. In the cases with no later departure the
        // loop does nothing.
        dialog.departureBox()->setFocus();
        for (int d = 0; d < c.laterDepartures; ++d)
            QTest::keyClick(dialog.departureBox(), Qt::Key_Down);
        ASSERT_TRUE(dialog.importButton()->isEnabled()) << dialog.messageLabel()->text().toStdString();
        // The number proposed by the dialog is handed to the command line, so that both write
        // files of the same names.
        const QString number = QString::number(dialog.numberBox()->value());
        click(dialog.importButton());
        ASSERT_TRUE(dialog.messageLabel()->text().startsWith(QStringLiteral("系統 %1 を取り込みました。").arg(number)))
            << dialog.messageLabel()->text().toStdString();

        // A folder of its own for the command line, so neither side finds the other's files there
        // already.
        QTemporaryDir tool;
        Hy3Tool hy3tool;
        const QStringList arguments = QStringList{"gtfs", "import", c.feed, "--trip", QLatin1String(c.trip), "--number", number}
                                      + c.options + QStringList{tool.filePath(number + QStringLiteral(".hy3"))};
        ASSERT_EQ(hy3tool.run(arguments), Hy3Tool::Success) << hy3tool.err.toStdString();
        const QMap<QString, QByteArray> written = filesIn(folder.path()), expected = filesIn(tool.path());
        // Names first: a file that only one side wrote would otherwise be missed, as the loop
        // below goes through the expected ones only.
        EXPECT_EQ(written.keys(), expected.keys());
        EXPECT_TRUE(written.contains(number + QStringLiteral(".hy3")));
        // Compared inside EXPECT_TRUE, so that a failure names the file and does not print the
        // bytes of two binary files.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_TRUE(written.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    }
}

// The dialog holds the feed's list and the route chosen, never the whole
// feed: a pattern chosen is read with its route's own stops and their
// stations alone; another pattern of that route is shown from the same read.
TEST_F(GtfsImportDialogTest, APatternChosenIsReadWithItsRoutesStopsAlone)
{
    FeedFiles files = smallFeed();
    // A and B have neither name nor zone and take both from their stations SA and SB, so a read
    // for R1 that left the stations out could neither name nor price them. C stands by itself.
    QByteArray stops = "stop_id,stop_name,zone_id,location_type,parent_station\n"
                       "SA,駅前,ZA,1,\nA,,,0,SA\nSB,本町,ZB,1,\nB,,,0,SB\nC,終点,ZC,0,\n";
    // T1 calls at three stops and T2 at the first two of them, which makes two patterns of the one
    // route R1.
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                       "T1,08:00:00,08:00:00,A,1\nT1,08:05:00,08:05:00,B,2\nT1,08:10:00,08:10:00,C,3\n"
                       "T2,09:00:00,09:00:00,A,1\nT2,09:05:00,09:05:00,B,2\n";
    QSet<QByteArray> ofR2;
    // Of the 120 stops X1 to X120 only the first 50 are on R2's trip. The other 70 belong to no
    // trip, so neither route's read may hold them.
    for (int s = 1; s <= 120; ++s) {
        stops += QStringLiteral("X%1,山手%1,ZX%1,0,\n").arg(s).toUtf8();
        if (s <= 50) {
            times += QStringLiteral("U1,10:%1:00,10:%1:00,X%2,%2\n").arg(s, 2, 10, QLatin1Char('0')).arg(s).toUtf8();
            ofR2.insert("X" + QByteArray::number(s));
        }
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1,駅前→終点\nR2,2,山手線\n";
    files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,終点\nR2,daily,U1,山手\nR1,daily,T2,本町\n";
    QTemporaryDir feed;
    ASSERT_TRUE(writeFeedFolder(feed.path(), files));
    choose(feed.path(), true);
    EXPECT_EQ(dialog.routeIndex(), nullptr); // the list alone
    // Looks at the index held at the moment of the call. A route must have been read before, as
    // the pointer is null while only the list is there.
    const auto stopIds = [this] {
        QSet<QByteArray> ids;
        for (const GtfsStop &stop : dialog.routeIndex()->stops)
            ids.insert(stop.id);
        return ids;
    };

    pickPattern(QStringLiteral("R1"), 1);
    ASSERT_NE(dialog.routeIndex(), nullptr);
    EXPECT_EQ(stopIds(), (QSet<QByteArray>{"A", "B", "C", "SA", "SB"})) << "3 stops and 2 stations of 125";
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 3);
    // The address is kept to show below that the second pattern comes from the same index and not
    // from a new one with the same content.
    const GtfsIndex *r1 = dialog.routeIndex();
    // Clicked without the wait of pickPattern, which would wait for a second read and so hide it.
    clickPattern(QStringLiteral("R1"), 2);
    EXPECT_FALSE(dialog.loading()) << "the route is read again for its other pattern";
    EXPECT_EQ(dialog.routeIndex(), r1);
    // The preview has to follow the pattern although nothing was read: T2 has two stops.
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 2);
    EXPECT_TRUE(dialog.importButton()->isEnabled()) << dialog.messageLabel()->text().toStdString();

    pickPattern(QStringLiteral("R2"), 1);
    ASSERT_NE(dialog.routeIndex(), nullptr);
    // The stops of R1 are gone: the new route's index takes the place of the one before and is not
    // added to it.
    EXPECT_EQ(stopIds(), ofR2);
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 50);
    EXPECT_EQ(dialog.fareGrid()->verticalHeaderItem(49)->text(), QStringLiteral("50 山手50"));
}

// The feed changed on disk between its list and the read of the route
// chosen: the dialog says so, shows no preview of it and imports nothing.
TEST_F(GtfsImportDialogTest, AFeedChangedAfterItsListWasReadIsToldAndNotImported)
{
    // One change to the feed between the two reads, and the words the dialog has to find for it.
    struct Case
    {
        const char *name;
        const char *file;
        QByteArray text; // empty: the file removed
        const char *says;
    };
    const Case cases[] = {
        {"trips.txt removed", "trips.txt", {}, "系統を読めません: "},
        {"the trip gone", "trips.txt", "route_id,service_id,trip_id,trip_headsign\nR1,daily,T9,終点\n",
         "フィードが一覧を読んだ後に変わりました: 便 T1 がありません。"},
        {"the trip's stops changed", "stop_times.txt",
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,08:00:00,08:00:00,A,1\nT1,08:05:00,08:05:00,B,2\n",
         "フィードが一覧を読んだ後に変わりました: 便 T1 の停留所が一覧と違います。"},
        {"the trip unusable now", "stop_times.txt",
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,08:00:00,08:00:00,A,1\nT1,8時,8時,B,2\n",
         "フィードが一覧を読んだ後に変わりました: 便 T1 は取り込めません: stop_times.txt line 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir feed;
        // Written anew for each case, so that the list is always read from an unchanged feed.
        ASSERT_TRUE(writeFeedFolder(feed.path(), smallFeed()));
        choose(feed.path(), true);
        const QString file = feed.filePath(QLatin1String(c.file));
        // Removed first in each case; the case with an empty text stops there, and the others
        // write the changed file in its place.
        ASSERT_TRUE(QFile::remove(file));
        if (!c.text.isEmpty()) {
            ASSERT_TRUE(writeFeedFolder(feed.path(), {{QLatin1String(c.file), c.text}}));
        }

        // The list still shows the pattern as it was. Only the read of the route, started by this
        // click, can find out that the feed is no longer the same.
        pickPattern(QStringLiteral("R1"), 1);
        const QString message = dialog.messageLabel()->text();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("フィードをもう一度選んでください。"))) << message.toStdString();
        EXPECT_EQ(dialog.fareGrid()->rowCount(), 0);
        EXPECT_TRUE(dialog.summaryLabel()->text().isEmpty()) << dialog.summaryLabel()->text().toStdString();
        EXPECT_FALSE(dialog.importButton()->isEnabled());
        // Pressed although it is disabled, to see that the folder stays empty all the same.
        click(dialog.importButton());
        EXPECT_EQ(filesIn(folder.path()).keys(), QStringList());
    }
}

// A pattern chosen while another route is being read: the read under way is
// stopped (or, for the same route, let finish) and the preview is of the
// pattern chosen last, never of the one before; 中止 stops a route's read.
TEST_F(GtfsImportDialogTest, ThePatternChosenLastIsShownWhenItWasChosenDuringARead)
{
    // Shared between the test and the worker that runs the load function, hence atomic. The
    // function holds them by reference, so no read may still be running when the test ends.
    std::atomic_bool release = false;
    std::atomic_int stopped = 0;
    // Only the read of a route is replaced; the list of the feed is read in the ordinary way.
    GtfsImportDialog::FeedLoad load;
    // Route 12 outbound's read is held until it is stopped or let go.
    load.route = [&](const QString &path, const QByteArray &trip, GtfsTable::Encoding encoding, const std::atomic_bool &cancel,
                     const GtfsFeedLoad::Progress &progress) {
        // Held back is the read for T12o_1, the trip of route 12 outbound's first pattern. Reads
        // for other trips go straight through, so the route chosen second can finish.
        while (trip == "T12o_1" && !cancel && !release)
            QThread::msleep(1);
        // Counts the reads that were told to stop, which is how the cases below tell a stopped
        // read from one that was let finish.
        if (cancel)
            ++stopped;
        // Called after a stop as well, so the dialog gets the real loader's answer to a cancelled
        // read and not one made up here.
        return GtfsFeedLoad::route(path, trip, encoding, cancel, progress);
    };
    // Has to be in place before the feed is chosen, so that the reads started from then on go
    // through it.
    dialog.setFeedLoad(load);
    choose(SampleZip);
    // Starts the read that is held and checks the dialog while it runs. The dialog must not hold
    // R12_out already, or the click would start no read; release is set back first, as the case
    // before left it true.
    const auto startHeldRead = [&] {
        release = false;
        clickPattern(QStringLiteral("R12_out"), 1);
        ASSERT_TRUE(dialog.loading());
        EXPECT_TRUE(dialog.progressBar()->isVisible());
        EXPECT_EQ(dialog.progressBar()->format(), QStringLiteral("系統を読み込み中 %p%"));
        EXPECT_TRUE(dialog.cancelLoadButton()->isVisible());
        EXPECT_EQ(dialog.messageLabel()->text(), QStringLiteral("系統 R12_out を読み込んでいます…"));
        // The preview of the route before is taken away at once, so nobody can import it under the
        // name of the pattern now selected.
        EXPECT_EQ(dialog.fareGrid()->rowCount(), 0);
        EXPECT_FALSE(dialog.importButton()->isEnabled());
    };

    // The field stops is how many reads must have been stopped: one when the new pattern is of
    // another route, none when the read under way brings the very route that is wanted. After the
    // first case R12_in is held, so the second can start its held read of R12_out.
    const struct { const char *name; const char *route; int pattern; int stops; } cases[] = {
        {"a pattern of another route", "R12_in", 1, 1},
        {"the other pattern of the same route", "R12_out", 2, 0},
    };
    for (const auto &[name, route, pattern, stops] : cases) {
        SCOPED_TRACE(name);
        stopped = 0;
        startHeldRead();
        // The second choice falls while the first read is certainly still running, because nothing
        // has let it go yet.
        clickPattern(QLatin1String(route), pattern);
        EXPECT_EQ(dialog.fareGrid()->rowCount(), 0);
        EXPECT_FALSE(dialog.importButton()->isEnabled());
        // Let go only now, so the dialog had to decide about the read under way before it could
        // end by itself.
        release = true;
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog.loading(); }, 20000));
        EXPECT_EQ(stopped, stops) << "a read no longer wanted goes on, or one still wanted was stopped";
        const QTreeWidgetItem *chosen = routeItem(QLatin1String(route))->child(pattern - 1);
        EXPECT_EQ(dialog.patternTree()->currentItem(), chosen);
        // The list says how many stops the chosen pattern has; the grid must have a row for each,
        // so a preview of the pattern chosen first would be found out.
        EXPECT_EQ(dialog.fareGrid()->rowCount(), chosen->text(1).toInt());
        ASSERT_GT(dialog.fareGrid()->rowCount(), 0) << dialog.messageLabel()->text().toStdString();
        // Column 2 has the form "first → last", and the part before the arrow has to head the
        // first row of the grid.
        EXPECT_EQ(dialog.fareGrid()->verticalHeaderItem(0)->text(), QStringLiteral("1 ") + chosen->text(2).section(QStringLiteral(" → "), 0, 0));
        EXPECT_TRUE(dialog.importButton()->isEnabled()) << dialog.messageLabel()->text().toStdString();
        EXPECT_TRUE(dialog.routeIndex()->routeById.contains(route));
        // The index must hold the patterns of its one route and no more: the total has to equal
        // the number in that route's own list.
        EXPECT_EQ(dialog.routeIndex()->patterns.size(), dialog.routeIndex()->routes[dialog.routeIndex()->routeById.value(route)].patterns.size())
            << "patterns of another route held";
    }

    // The second case left R12_out in the dialog. Reading R12_in puts it out, so that the next
    // click on R12_out starts a read again.
    pickPattern(QStringLiteral("R12_in"), 1);
    startHeldRead();
    click(dialog.cancelLoadButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog.loading(); }, 20000));
    EXPECT_EQ(dialog.messageLabel()->text(), QStringLiteral("読み込みを中止しました。"));
    // The row is deselected along with the stop, as there is no preview to go with it.
    EXPECT_EQ(dialog.patternTree()->currentItem(), nullptr);
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 0);
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    // Stopping the read of a route leaves the feed's list in place and the dialog ready for
    // another feed.
    EXPECT_TRUE(dialog.zipButton()->isEnabled());
    // chosen again, it is read
    release = true;
    // The trip asked for is T12o_1 again, so without release set above this read would be held for
    // good.
    pickPattern(QStringLiteral("R12_out"), 1);
    EXPECT_EQ(dialog.fareGrid()->rowCount(), 8);
    EXPECT_TRUE(dialog.importButton()->isEnabled());
}

TEST_F(GtfsImportDialogTest, ALongReadShowsItsProgressAndCanBeStopped)
{
    // The real read of the sample feed, held half way until the user has seen it and pressed 中止.
    std::atomic_bool halfWay = false;
    // Only the read of the list is replaced here; no route is read in this test.
    GtfsImportDialog::FeedLoad load;
    load.list = [&](const QString &path, const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &progress) {
        progress(500, 1000);
        halfWay = true;
        // Ends by the cancel flag alone, so the test gets no further unless the button really sets
        // it.
        while (!cancel)
            QThread::msleep(1);
        // The real loader is called with the flag already set, and its answer to that is what the
        // dialog has to show.
        return GtfsFeedLoad::list(path, cancel, progress);
    };
    dialog.setFeedLoad(load);
    setFileChooser([](const FileChooserRequest &) { return SampleZip; });
    click(dialog.zipButton());
    // The dialog answers at once: the feed is read elsewhere.
    ASSERT_TRUE(dialog.loading());
    EXPECT_TRUE(dialog.progressBar()->isVisible());
    EXPECT_TRUE(dialog.cancelLoadButton()->isVisible());
    // No second feed can be chosen while one is being read.
    EXPECT_FALSE(dialog.zipButton()->isEnabled());
    // The worker reports its progress before it sets the flag, but the bar shows it only once the
    // dialog's event loop has run; both are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return halfWay && dialog.progressBar()->value() == 500; }, 20000));
    click(dialog.cancelLoadButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog.loading(); }, 20000));
    EXPECT_EQ(dialog.messageLabel()->text(), QStringLiteral("読み込みを中止しました。"));
    // A list that was stopped half way is not shown in part.
    EXPECT_EQ(dialog.patternTree()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.progressBar()->isVisible());
    EXPECT_TRUE(dialog.zipButton()->isEnabled());
}

TEST_F(GtfsImportDialogTest, ClosingTheDialogWhileReadingStopsTheRead)
{
    std::atomic_bool stopped = false;
    // A dialog of its own, because the fixture's lives until the test is over and could not be
    // destroyed in its midst.
    auto reading = std::make_unique<GtfsImportDialog>([this] { return folder.path(); });
    GtfsImportDialog::FeedLoad load;
    load.list = [&](const QString &, const std::atomic_bool &cancel, const GtfsFeedLoad::Progress &) {
        // Nothing but the cancel flag ends this loop. A dialog that waited for its worker without
        // telling it to stop would hang here.
        while (!cancel)
            QThread::msleep(1);
        stopped = true;
        return GtfsFeedLoad::ListResult{};
    };
    reading->setFeedLoad(load);
    // Opens the feed directly; the choosers have no part in this test.
    reading->openFeed(SampleZip);
    ASSERT_TRUE(reading->loading());
    reading.reset(); // waits for the worker, which was told to stop
    // Looked at straight after the destruction, with no waiting: the flag can be relied on to be
    // set only if the destructor returned after the worker had finished.
    EXPECT_TRUE(stopped);
}

// From the panel's menu to a trip of the sample feed running by itself.
class GtfsImportInProgramTest : public PanelFixture
{
protected:
    GtfsImportInProgramTest() : PanelFixture(true) {}
    ~GtfsImportInProgramTest() override { setFileChooser({}); }

    // Goes by the exact text of the entry. An entry that is not there triggers nothing, and the
    // checks after the call have to notice it.
    void trigger(const QString &entry)
    {
        for (QAction *action : panel->panelMenu()->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
    }

    // Opens the import from the menu, reads the sample feed and picks route
    // 12's outbound pattern, as a user does.
    GtfsImportDialog &pickSampleRoute12()
    {
        trigger(QStringLiteral("GTFSから取り込む..."));
        GtfsImportDialog &dialog = program->gtfsImportDialog();
        setFileChooser([](const FileChooserRequest &) { return SampleZip; });
        QTest::mouseClick(dialog.zipButton(), Qt::LeftButton);
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function that
        // returns a reference does not allow.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 20000));
        QTreeWidget *tree = dialog.patternTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            // The search goes by the id at the end of the row, and child 0 is the route's first
            // pattern. If the route is not listed nothing is clicked, and the import button stays
            // disabled for the caller to see.
            if (tree->topLevelItem(i)->text(0).endsWith(QStringLiteral("(R12_out)"))) {
                QTreeWidgetItem *pattern = tree->topLevelItem(i)->child(0);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pattern).center());
                waitForRoute(dialog);
            }
        }
        return dialog;
    }
};

// A newcomer who started the program in the source checkout, with the fare
// folder option empty: the import asks once, writes into the user's route
// folder, never into the working folder, and sets the option so that the
// panel's リセット finds the route.
class GtfsImportIntoUsersFolderTest : public GtfsImportInProgramTest
{
protected:
    void SetUp() override
    {
        m_data = qgetenv("XDG_DATA_HOME");
        // The user's route folder lies below the data home, so moving that into a temporary folder
        // keeps the test out of the real one.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        m_working = QDir::currentPath();
        // An empty working folder, so that whatever an import writes by a relative path can be
        // seen there.
        ASSERT_TRUE(QDir::setCurrent(working.path()));
        // Both options empty, as on a first start: this is the state in which the import has to
        // ask where to write.
        options().setText(Option::FareFolder, QString());
        options().setText(Option::TapeFolder, QString());
    }
    void TearDown() override
    {
        // Before the members are destroyed, so the process is not left standing in a temporary
        // folder that is being removed.
        QDir::setCurrent(m_working);
        qputenv("XDG_DATA_HOME", m_data);
        setFolderChooser({});
    }
    // Lists folders and hidden files too, so a subfolder made by mistake counts as written. A
    // folder that does not exist lists as empty.
    QStringList writtenIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QString usersRoutes() const { return home.filePath(QStringLiteral("lumica482/routes")); }

    QTemporaryDir home;
    QTemporaryDir working;
    QByteArray m_data;
    QString m_working;
};

TEST_F(GtfsImportIntoUsersFolderTest, TheRouteGoesToTheUsersFolderAndTheResetFindsIt)
{
    GtfsImportDialog &dialog = pickSampleRoute12();
    ASSERT_TRUE(dialog.importButton()->isEnabled());
    // The folder is named beside the number already before the import, so the question that
    // follows is no surprise.
    EXPECT_TRUE(dialog.numberNote()->text().contains(QDir::toNativeSeparators(usersRoutes())))
        << dialog.numberNote()->text().toStdString();
    QString question;
    // Presses the default button, which is what a user gets who simply confirms; the folder
    // proposed must therefore be the user's own.
    whenModalOpens([&](QWidget *box) {
        auto *ask = static_cast<QMessageBox *>(box);
        question = ask->text();
        ask->defaultButton()->click();
    });
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_TRUE(question.contains(QDir::toNativeSeparators(usersRoutes()))) << question.toStdString();
    EXPECT_EQ(writtenIn(working.path()), QStringList()) << "nothing under the working folder";
    for (const char *name : {"12.hy3", "12tp.csv", "12tt.csv", "readings.csv"})
        EXPECT_TRUE(writtenIn(usersRoutes()).contains(QLatin1String(name))) << name << " "
                                                                            << dialog.messageLabel()->text().toStdString();
    // Both options are set, the one for the fares and the one for the announcements, since the
    // import writes both kinds of file into the one folder.
    EXPECT_EQ(options().text(Option::FareFolder), usersRoutes());
    EXPECT_EQ(options().text(Option::TapeFolder), usersRoutes());

    resetOnKeypad(QStringLiteral("12"), QStringLiteral("1"));
    // The display follows the reset through the event loop, so it is waited for, at most five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stripShows(QStringLiteral("みなと駅前")); }, 5000));
    EXPECT_EQ(operationState().RouteNumber.toInt(), 12);
    ASSERT_NE(speech, nullptr);
    EXPECT_TRUE(panel->grpM_Tape()->isEnabled()) << "the announcements written beside it are read too";

    // Asked once: the next import goes into the folder now set, without a question.
    QString second;
    // Ready for either question. Should the one about the folder come again, its default button
    // closes it, so the test fails on the text below instead of hanging on an open box.
    whenModalOpens([&](QWidget *box) {
        auto *ask = static_cast<QMessageBox *>(box);
        second = ask->text();
        (ask->button(QMessageBox::Yes) ? ask->button(QMessageBox::Yes) : ask->defaultButton())->click();
    });
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_TRUE(second.startsWith(QStringLiteral("系統 12 の運賃データ"))) << "only the overwrite is asked: " << second.toStdString();
}

TEST_F(GtfsImportIntoUsersFolderTest, TheProgramsOwnDataIsNeverWrittenInto)
{
    const QString demo = QStringLiteral(LUMICA_ASSET_DIR "/routes");
    // Taken before anything is imported and compared after each attempt, so a file added to the
    // program's folder at any step would show.
    const QStringList demoFiles = writtenIn(demo);
    GtfsImportDialog &dialog = pickSampleRoute12();

    // キャンセル writes nothing and sets nothing.
    whenModalOpens([](QWidget *box) {
        auto *ask = static_cast<QMessageBox *>(box);
        // The button is found by its role, so the test does not depend on its label.
        for (QAbstractButton *button : ask->buttons())
            if (ask->buttonRole(button) == QMessageBox::RejectRole)
                button->click();
    });
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    // Not even the folder itself may be made before the user has agreed to it.
    EXPECT_FALSE(QFileInfo::exists(usersRoutes()));
    EXPECT_EQ(options().text(Option::FareFolder), QString());

    // Another folder, chosen as the demo routes: refused in red.
    setFolderChooser([demo](const FolderChooserRequest &) { return demo; });
    // Gets the answer ready for one question: the button with the action role, which leads on to
    // the folder chooser. It is called before each import that will ask, as the answer has to wait
    // for the box.
    auto chooseOther = [] {
        whenModalOpens([](QWidget *box) {
            auto *ask = static_cast<QMessageBox *>(box);
            for (QAbstractButton *button : ask->buttons())
                if (ask->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
        });
    };
    chooseOther();
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.messageLabel()->text().contains(QStringLiteral("プログラムのデータ")))
        << dialog.messageLabel()->text().toStdString();
    // The folder was chosen by the user's own hand here, and still nothing may be added to it.
    EXPECT_EQ(writtenIn(demo), demoFiles);

    // A fare folder option naming the demo routes is asked about like an empty one.
    options().setText(Option::FareFolder, demo);
    const QString bus = home.filePath(QStringLiteral("bus"));
    // A folder chooser returns folders that exist, so the one it will answer with is made first.
    ASSERT_TRUE(QDir().mkpath(bus));
    setFolderChooser([bus](const FolderChooserRequest &) { return bus; });
    chooseOther();
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_EQ(writtenIn(demo), demoFiles);
    EXPECT_TRUE(QFileInfo::exists(bus + QStringLiteral("/12.hy3"))) << dialog.messageLabel()->text().toStdString();
    // The folder chosen replaces the demo folder in the option, so the reset will look where the
    // route was written.
    EXPECT_EQ(options().text(Option::FareFolder), bus);
    EXPECT_EQ(writtenIn(working.path()), QStringList());
}

TEST_F(GtfsImportInProgramTest, AnImportedRouteRunsAutomaticallyAtTenTimes)
{
    trigger(QStringLiteral("GTFSから取り込む..."));
    GtfsImportDialog &dialog = program->gtfsImportDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal()); // the panel goes on answering
    setFileChooser([](const FileChooserRequest &) { return SampleZip; });
    QTest::mouseClick(dialog.zipButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 20000));
    QTreeWidget *tree = dialog.patternTree();
    // Stays null when the route is not in the list, which the check after the loop turns into a
    // clear failure.
    QTreeWidgetItem *pattern = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0).endsWith(QStringLiteral("(R12_out)")))
            pattern = tree->topLevelItem(i)->child(0);
    }
    ASSERT_NE(pattern, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pattern).center());
    waitForRoute(dialog);
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    // The automatic run needs the timetable, so the test goes no further without that file.
    ASSERT_TRUE(QFile::exists(routes.path() + QStringLiteral("/12tt.csv"))) << dialog.messageLabel()->text().toStdString();

    pressKeys({10, 1, 2, 11, 1});
    trigger(QStringLiteral("自動運行..."));
    AutoRunWindow *window = panel->autoRunWindow();
    QTest::mouseClick(window->speedButton(3), Qt::LeftButton); // ×10
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    ASSERT_EQ(window->run().state(), AutoRun::State::Running) << window->statusLabel()->text().toStdString();
    wakeTimer.advance(0); // the greeting, at once
    ASSERT_EQ(speech->spoken.size(), 1);
    // The terminus みなと営業所 is given to the voice in kana, not as the feed writes it.
    EXPECT_EQ(speech->spoken.first(), QStringLiteral("ご乗車ありがとうございます。このバスは、12番、みなとえいぎょうしょゆきです。"))
        << speech->spoken.first().toStdString();
    // Stop 2 is announced 10 s after 06:30 and the board steps with it: 18 s of the timetable, 1.8 s at ×10.
    wakeTimer.advance(1799);
    // One millisecond short of the 1.8 s, so the board must still show the first stop; the next
    // millisecond completes them. A step that came early would be caught here.
    EXPECT_EQ(shownRow(), 1);
    wakeTimer.advance(1);
    EXPECT_EQ(shownRow(), 2);
    EXPECT_TRUE(speech->spoken.last().startsWith(QStringLiteral("次は、")));
    // The terminus at 06:51: 21 minutes and 8 s of the timetable from the start.
    wakeTimer.advance((21 * 60 + 8) * 100 - 1800);
    // 21 minutes and 8 s are 1268 s, at ×10 126,800 ms. Of these 1800 had passed already, so the
    // clock was moved on by the other 125,000 and stands exactly at the arrival.
    EXPECT_EQ(shownRow(), 8);
    EXPECT_EQ(window->run().state(), AutoRun::State::Stopped);
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("終点に着きました。"));
}

// Feeds time their stops to the minute: several stops share one, and a stop
// is reached the second the one before is left. The imported trip runs at
// ×60 with every stop shown in turn, its announcement with it, and none
// shown before the bus has left the stop before it.
TEST_F(GtfsImportInProgramTest, AMinuteTimedTripImportedRunsWithNoEarlyStep)
{
    FeedFiles files = smallFeed();
    // The added stops stay in zone ZC, so the zones are still the three that smallFeed's fare
    // rules know.
    files["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,市役所前,ZC\nD,県庁前,ZC\nE,北口,ZC\nF,車庫,ZC\n";
    // B and C share the minute 08:01, E and F the minute 08:03, and each stop is left the second
    // it is reached: no time is left in the timetable to step from one to the next.
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,08:00:00,A,1\nT1,08:01:00,08:01:00,B,2\nT1,08:01:00,08:01:00,C,3\n"
                              "T1,08:02:00,08:02:00,D,4\nT1,08:03:00,08:03:00,E,5\nT1,08:03:00,08:03:00,F,6\n";
    files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,車庫行き\n";
    QTemporaryDir feed;
    ASSERT_TRUE(writeFeedFolder(feed.path(), files));
    trigger(QStringLiteral("GTFSから取り込む..."));
    GtfsImportDialog &dialog = program->gtfsImportDialog();
    setFolderChooser([&](const FolderChooserRequest &) { return feed.path(); });
    QTest::mouseClick(dialog.folderButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 20000));
    QTreeWidget *tree = dialog.patternTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *pattern = tree->topLevelItem(0)->child(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(pattern).center());
    waitForRoute(dialog);
    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    // Read back here because its positions and departures are what the checks during the run go
    // by.
    const TimetableResult timetable = TimetableFile::read(routes.path() + QStringLiteral("/1tt.csv"));
    ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded) << dialog.messageLabel()->text().toStdString();

    pressKeys({10, 1, 11, 1});
    trigger(QStringLiteral("自動運行..."));
    AutoRunWindow *window = panel->autoRunWindow();
    QTest::mouseClick(window->speedButton(4), Qt::LeftButton); // ×60
    QStringList faults;
    // Starts with the stop shown at the beginning; from then on a row is added when the board
    // changes.
    QList<int> rows{1};
    // The number of announcements already checked. It lives outside the function below, so each
    // wake looks only at the new ones.
    qsizetype spoken = 0;
    // Called after each wake of the timer, so the board, the voice and the clock are compared at
    // each step and not only at the end. Set before the start, so the first wake is covered as
    // well.
    wakeTimer.afterWake = [&] {
        const std::int64_t now = window->run().timetableMs();
        const QString shown = fareTable()(shownRow()).StopName;
        for (; spoken < speech->spoken.size(); ++spoken) {
            const QString &said = speech->spoken[spoken];
            // Only announcements of a next stop are checked; the greeting names the terminus while
            // the first stop is shown. The comma before the name fits both forms, 次は、本町です。 and
            // 次は、終点、車庫です。
            if (said.startsWith(QStringLiteral("次は、")) && !said.contains(u'、' + shown + QStringLiteral("です。")))
                faults << QStringLiteral("%1 said while %2 shows").arg(said, shown);
        }
        // the stop the bus is heading for: the one after the last it has left
        int heading = timetable.stops.first().position;
        // Departures are in seconds and the clock in milliseconds. At 08:01:00 the stops A, B and
        // C have all been left, so the bus is heading for D, position 4. The last stop has none
        // after it, so its departure is not looked at.
        for (qsizetype k = 0; k + 1 < timetable.stops.size(); ++k) {
            if (timetable.stops[k].departure * 1000LL <= now)
                heading = timetable.stops[k + 1].position;
        }
        // The board may lag behind, as it has to show stops of the same minute one after the
        // other; it must not run ahead.
        if (shownRow() > heading)
            faults << QStringLiteral("stop %1 shown at %2, heading for %3").arg(shownRow()).arg(now).arg(heading);
        // Records each change once. A stop that was skipped would leave a gap in the list, and a
        // step back would appear in it.
        if (rows.last() != shownRow())
            rows << shownRow();
    };
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    ASSERT_EQ(window->run().state(), AutoRun::State::Running) << window->statusLabel()->text().toStdString();
    // 5000 ms at ×60 are five minutes of the timetable. The trip takes three, so the run has time
    // to show the stops of the last minute and to stop by itself.
    wakeTimer.advance(5 * 60 * 1000 / 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_EQ(rows, (QList<int>{1, 2, 3, 4, 5, 6})) << "every stop in turn";
    EXPECT_EQ(window->run().state(), AutoRun::State::Stopped);
    // The headsign in the feed is 車庫行き; its ending must not be spoken a second time beside the ゆき
    // of the greeting.
    EXPECT_EQ(speech->spoken.first(), QStringLiteral("ご乗車ありがとうございます。このバスは、1番、車庫ゆきです。"));
}

} // namespace
