// Imports from the sample feed and from small crafted feeds through the
// command line of hy3tool, and reads back what it wrote.
#include "TestFeed.h"
#include "tests/QtPrinters.h"

#include "tests/operation/RecordingHost.h"

#include "operation/DataIo.h"
#include "operation/OperationDriver.h"
#include "settings/OptionValues.h"
#include "operation/FareFile.h"
#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "operation/TimetableFile.h"
#include "platform/Cp932.h"
#include "sound/ReadingsFile.h"
#include "tools/hy3tool/FareFileCheck.h"
#include "tools/hy3tool/Hy3Tool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GTFS_TEST_DATA has to be a string literal, since the path is joined to it by the compiler. The
// folder and the zip must hold the same feed: ZipAndFolderGiveTheSameBytes compares what is
// imported from each.
const QString SampleFolder = QStringLiteral(GTFS_TEST_DATA "/minato");
const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

// What one command line left behind: its exit code and its two output streams as text. Tests
// compare code with Hy3Tool's named codes, or with plain 0 for success.
struct ToolRun
{
    // -1 until a run fills it in, so a ToolRun that was never run does not pass for a success.
    int code = -1;
    QString out;
    QString err;
};

// Runs hy3tool inside the test process and reads its files back from a temporary folder.
// GoogleTest builds a new fixture for each TEST_F, so tests do not see one another's files. Within
// one test the files of an earlier run stay, and that matters: an announcement file already there
// is kept by the next import. Loops over cases therefore use a folder per case, other file names,
// or --replace-tape.
class GtfsImport : public testing::Test
{
protected:
    // A new Hy3Tool for each call, so that out and err hold the text of this run alone and no
    // option of an earlier run carries over.
    ToolRun tool(const QStringList &arguments)
    {
        Hy3Tool hy3tool;
        const int code = hy3tool.run(arguments);
        return {code, QString::fromUtf8(hy3tool.out), QString::fromUtf8(hy3tool.err)};
    }

    // The name may hold a subfolder, as in a/13.hy3. The path is only put together here; making
    // the subfolder is left to the test.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A file that cannot be opened gives the same empty array as an empty file. A test that
    // compares two files therefore also has to check that one of them holds something.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The records the program would load from the file.
    QList<FareRecord> records(const QString &name) const
    {
        // The form of the file is checked here, so a test that asks for records checks it along
        // the way. The check is an EXPECT because the method returns a value, and ASSERT needs a
        // function returning void. The test goes on after a failure, so assert the number of
        // records before indexing them.
        const FareFileReport report = FareFileCheck::inspect(read(name));
        EXPECT_TRUE(report.regular()) << FareFileCheck::describe(report).toStdString();
        return report.records;
    }

    // The rows of the reading table the import wrote beside the fare file.
    QList<ReadingTable::Row> readings() const
    {
        // Reads the table in the temporary folder itself. An import into a subfolder writes its
        // table there, and the test has to read that one by its own path.
        return ReadingsFile::parse(read(QStringLiteral("readings.csv"))).table.rows();
    }

    // Writes the feed's files and gives the path of their folder, ready to stand in a command
    // line. Cases of one test that differ in their files pass a name of their own, so that no file
    // of another case's feed lies in their folder.
    QString feed(const FeedFiles &files, const QString &name = QStringLiteral("feed"))
    {
        EXPECT_TRUE(writeFeedFolder(path(name), files));
        return path(name);
    }

    // `more` holds what follows the feed on the command line: the choice of route or trip, the
    // number, further options and the path of the fare file.
    ToolRun importSample(const QStringList &more)
    {
        return tool(QStringList{"gtfs", "import", SampleFolder} + more);
    }

    // Removed with everything in it when the fixture is destroyed, after a failed test as well.
    QTemporaryDir m_dir;
};

// The sample's zone fares are 180 yen plus 40 for every stop travelled.
TEST_F(GtfsImport, OutboundRouteTwelveCarriesTheFeedsFares)
{
    // Pattern 1 is the whole route of 8 stops; pattern 2 of the same route is the short trip of 3,
    // which another test imports.
    const ToolRun run = importSample({"--route", "R12_out", "--pattern", "1", "--number", "12", path("12.hy3")});
    ASSERT_EQ(run.code, Hy3Tool::Success) << run.err.toStdString();
    const QList<FareRecord> r = records("12.hy3");
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(Cp932::decode(r[0].StopName), QStringLiteral("みなと駅前"));
    EXPECT_EQ(Cp932::decode(r[2].StopName), QStringLiteral("中央病院"));
    EXPECT_EQ(Cp932::decode(r[6].StopName), QStringLiteral("ﾐﾅﾄ団地"));
    // Tickets and stops count from 1 here, records and columns from 0, hence the - 1 on both
    // below. Ticket 1 at stop 3 is r[2].columns[0]: two stops travelled, 180 + 2 * 40 = 260.
    struct Cell
    {
        const char *what;
        int ticket, stop, fare;
    } const cells[] = {
        {"みなと駅前 to 中央病院", 1, 3, 260},
        {"one stop", 1, 2, 220},
        {"whole route", 1, 8, 460},
        {"from the middle", 4, 7, 300},
        {"last hop", 7, 8, 220},
        {"ticket not yet issued", 3, 2, 0},
        {"ticket of the stop itself, no rule", 5, 5, 0},
        {"ticket 60 never issued", 60, 8, 0},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r[c.stop - 1].columns[c.ticket - 1], c.fare);
    }
    // The whole grid after the picked cells. Ticket i is issued at stop i, so a ride exists where
    // i < j; the other cells, with the columns of tickets 9 to 60 that this route does not issue,
    // must be 0.
    for (int j = 1; j <= 8; ++j) {
        EXPECT_EQ(r[j - 1].TicketNumber, j);
        for (int i = 1; i <= 60; ++i)
            EXPECT_EQ(r[j - 1].columns[i - 1], i < j ? 180 + 40 * (j - i) : 0) << "ticket " << i << " stop " << j;
    }
    // Index 60 is column 61, the first after the sixty ticket columns, so the loop over tickets
    // above does not touch it.
    EXPECT_EQ(r[0].columns[60], 1) << "stepping sound of an ordinary stop";
    EXPECT_EQ(r[7].columns[60], 3) << "stepping sound of the last stop";
    EXPECT_TRUE(run.out.contains(QStringLiteral("cells without a fare rule: none"))) << run.out.toStdString();
    // Eight stops give 8 * 7 / 2 = 28 rides from one stop to a later one, as many as the rules
    // counted as used.
    EXPECT_TRUE(run.out.contains(QStringLiteral("fare rules used: 28 of 57"))) << run.out.toStdString();
}

// What a driver sees after setting route 12 on the panel.
TEST_F(GtfsImport, TheProgramLoadsTheImportedRoute)
{
    ASSERT_EQ(tool({"gtfs", "import", SampleZip, "--route", "R12_out", "--number", "12", path("12.hy3")}).code, 0);
    FareTable table;
    OperationState state;
    // Here the program's own loader reads the file, not the checker behind records(). It finds the
    // file by folder and route number, so the folder is passed with its closing slash and the
    // number without .hy3.
    const FareFileResult loaded = LoadFareFile(m_dir.path() + u'/', QStringLiteral("12"), 1, table, state);
    ASSERT_EQ(loaded.outcome, FareFileOutcome::Loaded) << loaded.message.toStdString();
    EXPECT_EQ(state.RowCount, 8);
    // FareTable counts rows and columns from 1: table(3).Column(1) is the cell that the records of
    // the other tests hold as r[2].columns[0].
    EXPECT_EQ(table(3).StopName, QStringLiteral("中央病院"));
    EXPECT_EQ(table(3).Column(1), 260) << "みなと駅前 to 中央病院";
    EXPECT_EQ(table(3).Column(3), 0) << "ticket 3 is issued at this stop";
    EXPECT_EQ(table(8).StopName, QStringLiteral("みなと営業所"));
    EXPECT_EQ(table(8).TicketNumber, 8);
}

// The same import from the folder and from the zip, compared byte by byte for the fare file and
// the announcement file.
TEST_F(GtfsImport, ZipAndFolderGiveTheSameBytes)
{
    // Must run before mkpath makes the folder: it shows that the import does not make a missing
    // folder itself. The tests that write into subfolders make them first for that reason.
    ASSERT_EQ(tool({"gtfs", "import", SampleFolder, "--route", "R12_in", "--number", "13", path("a/13.hy3")}).code,
              Hy3Tool::FileError)
        << "a folder that does not exist cannot take the file";
    QDir().mkpath(path("a"));
    QDir().mkpath(path("b"));
    ASSERT_EQ(tool({"gtfs", "import", SampleFolder, "--route", "R12_in", "--number", "13", path("a/13.hy3")}).code, 0);
    ASSERT_EQ(tool({"gtfs", "import", SampleZip, "--route", "R12_in", "--number", "13", path("b/13.hy3")}).code, 0);
    // Two missing files would compare equal as two empty arrays; the check for content that ends
    // the test rules that out.
    EXPECT_EQ(read("a/13.hy3"), read("b/13.hy3"));
    EXPECT_EQ(read("a/13tp.csv"), read("b/13tp.csv"));
    EXPECT_FALSE(read("a/13.hy3").isEmpty());
}

// The trip that turns back early gets a pattern of its own under the route, since a pattern
// gathers trips with the same stops. R12_out so has two patterns, one of 8 stops with two trips
// and one of 3 stops with one.
TEST_F(GtfsImport, PatternsListTheShortTripApart)
{
    const ToolRun run = tool({"gtfs", "list", SampleZip});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Two trips show the span of their departures, a single trip one time. 25:10:00 stays above 24
    // hours, as GTFS writes a time after midnight that still belongs to the service day before.
    const QStringList expected = {
        QStringLiteral("route R12_out: 12 みなと駅前→みなと営業所 (parent 12系統)"),
        QStringLiteral("  pattern 1: 8 stops, 2 trips, みなと駅前 -> みなと営業所, first trip T12o_1, departs 06:30:00 to 07:30:00"),
        QStringLiteral("  pattern 2: 3 stops, 1 trip, みなと駅前 -> 中央病院, first trip T12o_x, departs 08:00:00"),
        QStringLiteral("route R12_in: 12 みなと営業所→みなと駅前 (parent 12系統)"),
        QStringLiteral("  pattern 1: 8 stops, 1 trip, みなと営業所 -> みなと駅前, first trip T12i_1, departs 09:00:00"),
        QStringLiteral("route R50: 50 循環 旭台・緑ヶ丘 (parent 50系統)"),
        QStringLiteral("  pattern 1: 5 stops, 1 trip, みなと駅前 -> みなと駅前, first trip T50_1, departs 25:10:00"),
    };
    // The whole output is compared, so a line added to the list, a notice for instance, fails here
    // as well as a changed one. Only the empty part after the last line feed is dropped.
    EXPECT_EQ(run.out.split(u'\n', Qt::SkipEmptyParts), expected);

    // With --route the list also shows the stops: position, name, stop_id. The name keeps its 𠮷,
    // since this output is UTF-8; an import, whose files are in code page 932, has to refuse or
    // replace it.
    const ToolRun stops = tool({"gtfs", "list", SampleFolder, "--route", "R50"});
    EXPECT_TRUE(stops.out.contains(QStringLiteral("     4 𠮷田町, 北口 (0101)\n"))) << stops.out.toStdString();
}

// The short trip can be chosen by its pattern's number or by its trip_id. Trip T12o_x is the one
// trip of pattern 2, so both must give the same bytes.
TEST_F(GtfsImport, ShortTripImportsByPatternAndByTrip)
{
    ASSERT_EQ(importSample({"--route", "R12_out", "--pattern", "2", "--number", "12", path("p.hy3")}).code, 0);
    ASSERT_EQ(importSample({"--trip", "T12o_x", "--number", "12", path("t.hy3")}).code, 0);
    EXPECT_EQ(read("p.hy3"), read("t.hy3"));
    const QList<FareRecord> r = records("t.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(Cp932::decode(r[2].StopName), QStringLiteral("中央病院"));
    EXPECT_EQ(r[2].columns[0], 260);
}

// Route 50 starts and ends at one stop and has one price for every ride, which sets it apart from
// the zone fares of route 12.
TEST_F(GtfsImport, LoopWithFlatFareReturnsToItsFirstStop)
{
    // --replace-unmappable is needed because a stop of this route has 𠮷 in its name, which code
    // page 932 lacks. Without it the import is refused, as RefusalsNameTheirCauseAndWriteNothing
    // checks with the same route.
    const ToolRun run = importSample({"--route", "R50", "--number", "50", "--replace-unmappable", path("50.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<FareRecord> r = records("50.hy3");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0].StopName, r[4].StopName);
    for (int j = 1; j <= 5; ++j) {
        // i <= j, not i < j as on route 12: the flat fare also fills the cell of the ticket issued
        // at the stop itself.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(r[j - 1].columns[i - 1], i <= j ? 200 : 0) << "ticket " << i << " stop " << j;
    }
    EXPECT_EQ(Cp932::decode(r[3].StopName), QStringLiteral("〓田町, 北口"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("the name of stop 0101: \"𠮷田町, 北口\" -> \"〓田町, 北口\"")))
        << run.out.toStdString();

    // A part that ends on the loop's first stop ends on its return there.
    ASSERT_EQ(importSample({"--route", "R50", "--number", "51", "--replace-unmappable", "--from", "旭台", "--to",
                            "みなと駅前", path("51.hy3")})
                  .code,
              0);
    // みなと駅前 is both position 1 and position 5. Taken as 5, the part runs over positions 2 to 5 and
    // has 4 records; taken as 1, it would end before it begins.
    EXPECT_EQ(records("51.hy3").size(), 4);
}

// --from and --to take a position, a stop's name or, after stop:, its stop_id. The part becomes a
// route of its own whose tickets begin again at 1.
TEST_F(GtfsImport, PartByPositionAndByStop)
{
    // From position 2 to the stop with id 0005_01, the fifth: 4 records. Ticket 1 is now issued at
    // 市役所前, and at the part's fourth stop it costs 180 + 3 * 40 = 300.
    ASSERT_EQ(importSample({"--route", "R12_out", "--number", "7", "--from", "2", "--to", "stop:0005_01", path("7.hy3")}).code, 0);
    const QList<FareRecord> r = records("7.hy3");
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(Cp932::decode(r[0].StopName), QStringLiteral("市役所前"));
    EXPECT_EQ(r[0].TicketNumber, 1);
    EXPECT_EQ(r[3].columns[0], 300) << "市役所前 to 県立みなと高校前";
    // The part's last stop gets the sound of a last stop, though the trip itself goes on from
    // there.
    EXPECT_EQ(r[3].columns[60], 3);

    // 0102 is a stop_id, but written in digits alone it looks like a position. It is refused
    // rather than looked up as an id, and the message gives the form that would name the stop.
    const ToolRun outside = importSample({"--route", "R12_out", "--number", "7", "--from", "0102", path("x.hy3")});
    EXPECT_EQ(outside.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(outside.err.contains(QStringLiteral("write stop:0102"))) << outside.err.toStdString();
}

// The announcement file is read field after field, three to a line, a quoted
// text allowed to hold commas; this reads it the same way.
QList<QStringList> readTape(const QByteArray &bytes)
{
    QList<QStringList> entries;
    // Split at CR LF alone: lines ended by a bare line feed would stay together in one entry, and
    // the number of entries checked by the tests would be wrong.
    for (QString line : Cp932::decode(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList fields;
        // A quoted text runs to the next quote, with no escape looked for, so the text must not
        // hold a quote itself. close + 2 steps over the quote and the comma after it: from "x",1,3
        // the rest is 1,3.
        if (line.startsWith(u'"')) {
            const qsizetype close = line.indexOf(u'"', 1);
            fields << line.mid(1, close - 1);
            line = line.mid(close + 2);
        } else {
            const qsizetype comma = line.indexOf(u',');
            fields << line.left(comma);
            line = line.mid(comma + 1);
        }
        // The rest is split at each comma, so a line in the right form gives three fields in all.
        // The tests compare whole entries, and a field too many shows there.
        fields << line.split(u',');
        entries << fields;
    }
    return entries;
}

// The stop lines name the stops as the board shows them; the table beside
// them says how they are read.
TEST_F(GtfsImport, AnnouncementsNameTheStopsTheTableReadsThem)
{
    // The announcement file takes its name from the fare file beside it: 12.hy3 gets 12tp.csv,
    // 50.hy3 gets 50tp.csv.
    ASSERT_EQ(importSample({"--route", "R12_out", "--number", "12", path("12.hy3")}).code, 0);
    const QByteArray bytes = read("12tp.csv");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
    const QList<QStringList> tape = readTape(bytes);
    ASSERT_EQ(tape.size(), 8);
    // The greeting takes the place of the first stop's line, so eight stops give eight entries and
    // tape[k] names stop k + 1. The greeting speaks the destination by its reading, みなとえいぎょうしょ,
    // while the last entry names the same stop as it is written.
    EXPECT_EQ(tape[0], (QStringList{QStringLiteral("ご乗車ありがとうございます。このバスは、12番、みなとえいぎょうしょゆきです。"), "0", "0"}));
    EXPECT_EQ(tape[1], (QStringList{QStringLiteral("次は、市役所前です。"), "1", "1"}));
    EXPECT_EQ(tape[6], (QStringList{QStringLiteral("次は、ﾐﾅﾄ団地です。"), "1", "1"}));
    // The last stop is told apart twice: by 終点 in the text, and by 3 in the last field, where the
    // stops between have 1. The fare file's column 61 holds the same 3 for it.
    EXPECT_EQ(tape[7], (QStringList{QStringLiteral("次は、終点、みなと営業所です。"), "1", "3"}));
    // The table's key is the name just as the stop line writes it, half-width letters included.
    EXPECT_TRUE(readings().contains(ReadingTable::Row{"ﾐﾅﾄ団地", "みなとだんち"}));

    ASSERT_EQ(importSample({"--route", "R50", "--number", "50", "--replace-unmappable", path("50.hy3")}).code, 0);
    const QList<QStringList> loop = readTape(read("50tp.csv"));
    ASSERT_EQ(loop.size(), 5);
    // Split at its own comma, this text would give an entry of four fields and fail the
    // comparison.
    EXPECT_EQ(loop[3], (QStringList{QStringLiteral("次は、〓田町, 北口です。"), "1", "1"})) << "the comma stays inside the text";
}

// Feeds paint their signs in many ways; the greeting adds its own ゆき, so it
// must say where the bus goes once, whatever the sign ends in.
TEST_F(GtfsImport, TheGreetingSaysWhereTheBusGoesOnceWhateverTheHeadsign)
{
    const QString greeting = QStringLiteral("ご乗車ありがとうございます。このバスは、1番、");
    // The rows show what becomes of a sign. An ending such as 行き or 方面 is taken off before ゆき is
    // added, and a note in brackets moves behind it: 前橋駅（総合福祉会館経由）行き gives 前橋駅ゆき、総合福祉会館経由です。 When
    // what is left is not one destination, or is nothing, the last stop 終点 is named instead. A
    // reading from translations.txt is spoken in place of the written text, whether it belongs to
    // the whole sign or to the destination in it.
    struct Row
    {
        const char *what;
        const char *headsign;
        const char *translations; // translations.txt, or nothing
        const char *said;         // after the greeting
    } const rows[] = {
        {"a plain destination", "北台車庫", nullptr, "北台車庫ゆきです。"},
        {"ending in 行き", "北台車庫行き", nullptr, "北台車庫ゆきです。"},
        {"ending in 行", "若松行", nullptr, "若松ゆきです。"},
        {"ending in ゆき", "北台車庫ゆき", nullptr, "北台車庫ゆきです。"},
        {"ending in 方面", "小笠原車庫方面", nullptr, "小笠原車庫ゆきです。"},
        {"ending in 方面行き", "小笠原車庫方面行き", nullptr, "小笠原車庫ゆきです。"},
        {"a full-width via note", "前橋駅ゆき（総合福祉会館 経由）", nullptr, "前橋駅ゆき、総合福祉会館 経由です。"},
        {"a via note in ASCII brackets", "前橋駅行き(総合福祉会館経由)", nullptr, "前橋駅ゆき、総合福祉会館経由です。"},
        {"a via note before the ending", "前橋駅（総合福祉会館経由）行き", nullptr, "前橋駅ゆき、総合福祉会館経由です。"},
        {"a whole sign text: the last stop", "46:甲府駅バスターミナル発  小笠原車庫方面行き", nullptr, "終点ゆきです。"},
        {"via outside brackets: the last stop", "総合福祉会館経由前橋駅行き", nullptr, "終点ゆきです。"},
        {"nothing but an ending: the last stop", "行き", nullptr, "終点ゆきです。"},
        {"no headsign: the last stop", "", nullptr, "終点ゆきです。"},
        {"the sign's own reading",
         "本町行き",
         "table_name,field_name,language,translation,record_id,field_value\n"
         "trips,trip_headsign,ja-Hrkt,ほんまちゆき,,本町行き\n",
         "ほんまちゆきです。"},
        {"the reading of the destination's name", "本町行き", "trans_id,lang,translation\n本町,ja-Hrkt,ほんまち\n",
         "ほんまちゆきです。"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        FeedFiles files = smallFeed();
        // The sign is put between quotes so that it stays one field whatever it holds, and the
        // empty sign an empty field.
        files["trips.txt"] = QByteArray("route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,\"") + row.headsign + "\"\n";
        if (row.translations)
            files["translations.txt"] = row.translations;
        const QString folder = QString::fromUtf8(row.what).replace(u' ', u'_');
        // The feeds have a folder per row, but the output 1.hy3 is the same for all. Without
        // --replace-tape the second import would keep the first row's 1tp.csv, and the row would
        // be checked against the wrong greeting.
        const ToolRun run = tool({"gtfs", "import", feed(files, folder), "--route", "R1", "--number", "1", "--replace-tape",
                                  path("1.hy3")});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<QStringList> tape = readTape(read("1tp.csv"));
        ASSERT_FALSE(tape.isEmpty());
        EXPECT_EQ(tape[0][0], greeting + QString::fromUtf8(row.said));
    }
}

// In the older layout trans_id is the text itself, not the id of a record, and one text has a row
// for each language.
TEST_F(GtfsImport, OlderTranslationsLayoutGivesTheReadings)
{
    FeedFiles files = smallFeed();
    // The English row stands after the reading of the same text, so a reader that took the last
    // row, or a row of any language, would give Honmachi.
    files["translations.txt"] = "trans_id,lang,translation\n本町,ja-Hrkt,ほんまち\n本町,en,Honmachi\n";
    ASSERT_EQ(tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")}).code, 0);
    const QList<QStringList> tape = readTape(read("1tp.csv"));
    ASSERT_EQ(tape.size(), 3);
    EXPECT_EQ(tape[1][0], QStringLiteral("次は、本町です。"));
    EXPECT_EQ(readings(), (QList<ReadingTable::Row>{{"本町", "ほんまち"}})) << "no reading of 終点: it is spoken as written";
}

// A line break and a quote are both valid in a CSV field but meet different limits: the fare file
// can hold the quote, the announcement file cannot, and the line break is replaced in both.
TEST_F(GtfsImport, NamesTheFilesCannotCarryAreChangedAndListed)
{
    FeedFiles files = smallFeed();
    // B's quoted name runs over two lines of the file. In C's field the doubled quotes stand for
    // single ones, so the name read is "港"前 with its quotes.
    files["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,\"本町\n北口\",ZB\nC,\"\"\"港\"\"前\",ZC\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<FareRecord> r = records("1.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(Cp932::decode(r[1].StopName), QStringLiteral("本町 北口")) << "a line break would show as a dot on the strip";
    EXPECT_EQ(Cp932::decode(r[2].StopName), QStringLiteral("\"港\"前")) << "the fare file holds quotes";
    // One change and not two: C keeps its name in the fare file. That its quotes become ” in the
    // announcement is not counted here.
    EXPECT_TRUE(run.out.contains(QStringLiteral("names changed: 1\n  the name of stop B: \"本町\n北口\" -> \"本町 北口\"")))
        << run.out.toStdString();
    const QList<QStringList> tape = readTape(read("1tp.csv"));
    ASSERT_EQ(tape.size(), 3);
    EXPECT_EQ(tape[1][0], QStringLiteral("次は、本町 北口です。"));
    EXPECT_EQ(tape[2], (QStringList{QStringLiteral("次は、終点、\u201D港\u201D前です。"), "1", "3"}))
        << "a quote would end the announcement's text";
}

// Blanks around a name are dropped like any other change the board needs,
// and listed with them: a user comparing the board with the feed sees why.
TEST_F(GtfsImport, ANameTrimmedOfItsBlanksIsListedAmongTheNamesChanged)
{
    FeedFiles files = smallFeed();
    // B has a blank at the end of its own name. C has no name and takes that of its station S,
    // which begins with a blank; S itself is not a stop of the trip.
    files["stops.txt"] = "stop_id,stop_name,zone_id,parent_station\nA,駅前,ZA,\nB,\"本町 \",ZB,\nS,\" 終点\",,\nC,,ZC,S\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<FareRecord> r = records("1.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(Cp932::decode(r[1].StopName), QStringLiteral("本町"));
    EXPECT_EQ(Cp932::decode(r[2].StopName), QStringLiteral("終点")) << "a platform takes its station's name";
    // The blank comes from S, but it is told under C, the stop whose name shows on the board.
    EXPECT_TRUE(run.out.contains(QStringLiteral("names changed: 2\n"
                                                "  the name of stop B: \"本町 \" -> \"本町\"\n"
                                                "  the name of stop C: \" 終点\" -> \"終点\"\n")))
        << run.out.toStdString();
}

// The order of the stops comes from stop_sequence. Its numbers may have gaps, and the rows may
// stand in any order in the file.
TEST_F(GtfsImport, MidnightCrossingAndShuffledRowsKeepTheStopOrder)
{
    FeedFiles files = smallFeed();
    // The file gives C, A, B with the sequences 30, 10, 20, and the trip passes midnight between A
    // and B. Were 24:00:30 brought back to 00:00:30, B and C would seem to come before A.
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,24:03:00,24:03:00,C,30\nT1,23:58:00,23:58:00,A,10\nT1,24:00:30,24:00:30,B,20\n";
    const QString folder = feed(files);
    const ToolRun list = tool({"gtfs", "list", folder});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("3 stops, 1 trip, 駅前 -> 終点, first trip T1, departs 23:58:00")))
        << list.out.toStdString();
    ASSERT_EQ(tool({"gtfs", "import", folder, "--trip", "T1", "--number", "1", path("1.hy3")}).code, 0);
    const QList<FareRecord> r = records("1.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(Cp932::decode(r[2].StopName), QStringLiteral("終点"));
    // Ticket 1 at the third stop is the ride from A to C, 250, and ticket 2 the ride from B to C,
    // 210. Stops in a wrong order would put other fares, or none, in these cells.
    EXPECT_EQ(r[2].columns[0], 250);
    EXPECT_EQ(r[2].columns[1], 210);
}

// The rows of two trips alternate in the file, so they have to be gathered by trip_id. A reader
// that started a new trip wherever the id changes would see six trips of one stop.
TEST_F(GtfsImport, TripsOutOfOrderInStopTimesStillMakeOnePattern)
{
    FeedFiles files = smallFeed();
    files["trips.txt"] = "route_id,service_id,trip_id\nR1,daily,T1\nR1,daily,T2\n";
    files["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,A,1\nT2,09:00:00,A,1\nT1,08:05:00,B,2\nT2,09:05:00,B,2\nT1,08:10:00,C,3\nT2,09:10:00,C,3\n";
    const ToolRun list = tool({"gtfs", "list", feed(files)});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("pattern 1: 3 stops, 2 trips"))) << list.out.toStdString();
    EXPECT_FALSE(list.out.contains(QStringLiteral("pattern 2")));
}

// Column 62, index 61, holds the distance from the first stop in units of 100 m, rounded: 450 m is
// 4.5 and gives 5, 1200 m gives 12.
TEST_F(GtfsImport, DistanceColumnInHundredMetres)
{
    ASSERT_EQ(tool({"gtfs", "import", feed(smallFeed()), "--route", "R1", "--number", "1", path("1.hy3")}).code, 0);
    const QList<FareRecord> r = records("1.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].columns[61], 0);
    EXPECT_EQ(r[1].columns[61], 5) << "450 m";
    EXPECT_EQ(r[2].columns[61], 12) << "1200 m";
}

TEST_F(GtfsImport, CellsWithoutARuleAreListedAndLeftBlank)
{
    FeedFiles files = smallFeed();
    // One rule is left, from A's zone to B's. The rides from A to C and from B to C have none,
    // which makes the two cells listed for stop 3. Ticket 3, issued at that stop, is not counted
    // although it has no rule either.
    files["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF1,R1,ZA,ZB\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("cells without a fare rule (left 0): 2\n  at 3 終点 (C): tickets 1-2\n")))
        << run.out.toStdString();
    // The import goes through with the cell at 0: a missing rule is told in the summary, not
    // refused.
    EXPECT_EQ(records("1.hy3")[2].columns[0], 0);
    EXPECT_EQ(records("1.hy3")[1].columns[0], 210);
}

// Every refusal names what it refuses and leaves no file behind.
// Fares without rules are flat fares: the feed's one fare, or the one that
// names the route or its agency, for every ride; the summary says which, or
// why there is none.
TEST_F(GtfsImport, AFlatFareWithoutRulesFillsEveryRideAndTheSummarySaysSo)
{
    // A row gives the fares with their rules file, the price expected in the cells and the
    // sentence of the summary. Where nothing tells which fare to take, the import still succeeds,
    // with 0 in the cells and the reason told.
    struct Row
    {
        const char *what;
        const char *fareAttributes;
        const char *fareRules; // nullptr: no fare_rules.txt
        int fare;              // every ride's, 0 for none
        const char *said;
    } const rows[] = {
        {"one fare, no fare_rules.txt", "fare_id,price,currency_type\nF1,200,JPY\n", nullptr, 200,
         "the feed's one fare F1 (200 yen), for every ride"},
        {"one fare, fare_rules.txt with no rows", "fare_id,price,currency_type\nF1,200,JPY\n",
         "fare_id,route_id,origin_id,destination_id\n", 200, "the feed's one fare F1 (200 yen), for every ride"},
        {"one of four fares names the route",
         "fare_id,price,currency_type,route_id\nF1,150,JPY,R9\nF2,180,JPY,R8\nF3,230,JPY,R1\nF4,300,JPY,\n", nullptr, 230,
         "fare F3 (230 yen), named for the route, for every ride"},
        {"a fare names the route's agency",
         "fare_id,price,currency_type,agency_id\nF1,150,JPY,A2\nF2,240,JPY,A1\n", nullptr, 240,
         "fare F2 (240 yen), named for its agency, for every ride"},
        {"two fares and nothing to choose", "fare_id,price,currency_type\nF1,150,JPY\nF2,240,JPY\n", nullptr, 0,
         "2 fares naming no route or agency, and nothing tells which: no fare applied"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        FeedFiles files = smallFeed();
        // R1 is given agency A1 so that a fare can name the route through its agency. In the
        // fourth row F2 does, while F1 names A2 and is passed over. In the third row F3 names the
        // route itself and is taken before F4, which names nothing.
        files["routes.txt"] = "route_id,agency_id,route_short_name,route_long_name\nR1,A1,1,駅前→終点\n";
        files["fare_attributes.txt"] = row.fareAttributes;
        // The small feed's own rules must go first, or they would price the rides. A file with
        // nothing but its header then has to give the same result as no file, as the first two
        // rows expect.
        files.remove("fare_rules.txt");
        if (row.fareRules)
            files["fare_rules.txt"] = row.fareRules;
        const QString folder = QString::fromUtf8(row.what).replace(u' ', u'_').replace(u',', u'_');
        const ToolRun run = tool({"gtfs", "import", feed(files, folder), "--route", "R1", "--number", "1", path("1.hy3")});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<FareRecord> r = records("1.hy3");
        ASSERT_EQ(r.size(), 3);
        for (int j = 1; j <= 3; ++j) {
            // As with route 50 of the sample, a flat fare also stands in the cell of the ticket
            // issued at the stop, hence i <= j.
            for (int i = 1; i <= 3; ++i)
                EXPECT_EQ(r[j - 1].columns[i - 1], i <= j ? row.fare : 0) << "ticket " << i << " stop " << j;
        }
        EXPECT_TRUE(run.out.contains(QStringLiteral("fares without rules (fare_rules.txt has none): ") +
                                     QString::fromUtf8(row.said) + u'\n'))
            << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("fare rules used"))) << "there are no rules to count";
    }
}

// Two agencies may both run a route 1: the list tells them apart.
TEST_F(GtfsImport, TheListNamesEachRoutesAgencyWhereTheFeedHasSeveral)
{
    FeedFiles files = smallFeed();
    // The byte order mark is a literal of its own because a hex escape takes in each hex digit
    // after it: written in one piece, \xBF would swallow the a of agency_id.
    files["agency.txt"] = "\xEF\xBB\xBF" "agency_id,agency_name,agency_url,agency_timezone\n"
                          "A1,東バス,https://example.org/e,Asia/Tokyo\nA2,西バス,https://example.org/w,Asia/Tokyo\n";
    files["routes.txt"] = "route_id,agency_id,route_short_name,route_long_name\nR1,A1,1,駅前→終点\nR2,A2,1,駅前→終点\n";
    files["trips.txt"] = "route_id,service_id,trip_id,trip_headsign\nR1,daily,T1,終点\nR2,daily,T2,終点\n";
    // Appended to the small feed's own rows, so that file has to end in a line feed and have these
    // six columns in this order. Two stops are enough to give R2 a pattern to list.
    files["stop_times.txt"] += "T2,09:00:00,09:00:00,A,1,0\nT2,09:05:00,09:05:00,B,2,450\n";
    const ToolRun two = tool({"gtfs", "list", feed(files, "two")});
    ASSERT_EQ(two.code, 0) << two.err.toStdString();
    EXPECT_TRUE(two.out.contains(QStringLiteral("route R1: 1 駅前→終点 [東バス]\n"))) << two.out.toStdString();
    EXPECT_TRUE(two.out.contains(QStringLiteral("route R2: 1 駅前→終点 [西バス]\n"))) << two.out.toStdString();

    const ToolRun one = tool({"gtfs", "list", SampleFolder});
    ASSERT_EQ(one.code, 0);
    EXPECT_TRUE(one.out.contains(QStringLiteral("route R12_out: 12 みなと駅前→みなと営業所 (parent 12系統)\n")))
        << "one agency tells nothing apart";
}

// A row of frequencies.txt repeats a trip from a start time up to an end time. The trip's own
// stop_times then give the intervals between stops, and the row gives the departures.
TEST_F(GtfsImport, ATripRepeatedByFrequenciesListsAndImportsItsDepartures)
{
    // From 07:00 every 1200 s: 07:00, 07:20, 07:40, 08:00, 08:20, 08:40. The end, 09:00, is not a
    // departure any more, which leaves 6 and makes 08:40:00 the last.
    const QString exact = feed(frequencyFeed("T1,07:00:00,09:00:00,1200,1\n"), "exact");
    const ToolRun list = tool({"gtfs", "list", exact});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral(
        "pattern 1: 3 stops, 6 trips, 駅前 -> 終点, first trip T1, departs 07:00:00 to 08:40:00 "
        "(T1: 6 departures by frequencies.txt, every 20 min from 07:00:00 to 09:00:00)\n")))
        << list.out.toStdString();

    struct Row
    {
        const char *what;
        // The row's fields are trip_id, start, end, headway_secs and exact_times. The last does
        // not change the times expected, only what the summary says of them.
        QByteArray frequencies;
        QStringList more; // arguments
        // Position, arrival and departure, in seconds from midnight. 07:00:00 is 7 * 3600 = 25200;
        // the second stop is reached 300 s later and left 60 s after that. Leaving at 08:40:00,
        // 31200, moves all the times by the same 6000 s: 25500 becomes 31500.
        QList<TimetableStop> timetable;
        const char *said; // in the summary
    } const rows[] = {
        {"the earliest departure by default", "T1,07:00:00,09:00:00,1200,1\n", {},
         {{1, 25200, 25200}, {2, 25500, 25560}, {3, 25800, 25800}},
         "timetable: trip T1 leaving at 07:00:00, of 6 departures by frequencies.txt, every 20 min from 07:00:00 to "
         "09:00:00\n"},
        {"a departure chosen", "T1,07:00:00,09:00:00,1200,1\n", {"--departure", "8:40"},
         {{1, 31200, 31200}, {2, 31500, 31560}, {3, 31800, 31800}}, "timetable: trip T1 leaving at 08:40:00"},
        {"two headways", "T1,08:00:00,09:00:00,900,1\nT1,07:00:00,08:00:00,1800,1\n", {"--departure", "08:15:00"},
         {{1, 29700, 29700}, {2, 30000, 30060}, {3, 30300, 30300}},
         "of 6 departures by frequencies.txt, every 15 min from 08:00:00 to 09:00:00, every 30 min from 07:00:00 to "
         "08:00:00\n"},
        {"a headway only", "T1,07:00:00,09:00:00,1200,0\n", {},
         {{1, 25200, 25200}, {2, 25500, 25560}, {3, 25800, 25800}},
         "every 20 min from 07:00:00 to 09:00:00 (a headway only, exact_times 0); the times are the intervals of its "
         "stop_times from that start, the feed giving no exact times\n"},
    };
    // In the row of two headways, one hour every 15 minutes gives 4 departures and one hour every
    // 30 minutes gives 2, together the 6 told. The periods are listed in the file's order, though
    // the later one comes first there.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QString folder = QString::fromUtf8(row.what).replace(u' ', u'_');
        const ToolRun run = tool(QStringList{"gtfs", "import", feed(frequencyFeed(row.frequencies), folder), "--trip", "T1",
                                             "--number", "1"} +
                                 row.more + QStringList{path("1.hy3")});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(row.said))) << run.out.toStdString();
        // Written anew by each import without an option, unlike the announcement file, so each row
        // reads its own times though all write beside the same 1.hy3.
        const TimetableResult timetable = TimetableFile::read(path("1tt.csv"));
        ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded);
        EXPECT_EQ(timetable.stops, row.timetable);
    }

    // 07:10 lies within the hours of the trip but between two departures. It is refused, not moved
    // to the nearest one.
    const ToolRun missing = tool({"gtfs", "import", exact, "--trip", "T1", "--departure", "7:10", "--number", "1", path("x.hy3")});
    EXPECT_EQ(missing.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("trip T1 does not leave at 07:10:00: it runs 6 departures")))
        << missing.err.toStdString();
    // A trip that frequencies.txt does not repeat has no departures to choose from, so the option
    // itself is refused.
    const ToolRun once = tool({"gtfs", "import", feed(smallFeed(), "once"), "--trip", "T1", "--departure", "8:00",
                               "--number", "1", path("x.hy3")});
    EXPECT_EQ(once.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(once.err.contains(QStringLiteral("trip T1 leaves once"))) << once.err.toStdString();
    // With a headway of 0 the departures would never get past the start. The trip is left out with
    // the line that says so, and the list still comes.
    const ToolRun zero = tool({"gtfs", "list", feed(frequencyFeed("T1,07:00:00,09:00:00,0,1\n"), "zero")});
    EXPECT_TRUE(zero.out.contains(QStringLiteral(
        "trip T1 unusable: frequencies.txt line 2: headway_secs \"0\" is not a number of seconds above 0\n")))
        << zero.out.toStdString();
}

// Each case changes one thing in the small feed or in the command line. The exit code, the cause
// in the message and an empty output folder are checked together.
TEST_F(GtfsImport, RefusalsNameTheirCauseAndWriteNothing)
{
    // 40000 does not fit the signed 16-bit numbers in which the board's fares are kept; 32767 is
    // the largest of them.
    FeedFiles expensive = smallFeed();
    expensive["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,210,JPY\nF2,40000,JPY\n";
    FeedFiles longRoute = smallFeed();
    QByteArray stops = "stop_id,stop_name\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    // 151 stops is one over the limit. The parts proposed share stop 150: 1 to 150 and 150 to 151.
    for (int k = 1; k <= 151; ++k) {
        stops += "S" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + "\n";
        times += "T1,S" + QByteArray::number(k) + "," + QByteArray::number(k) + "\n";
    }
    longRoute["stops.txt"] = stops;
    longRoute["stop_times.txt"] = times;
    FeedFiles noTimes = smallFeed();
    noTimes.remove("stop_times.txt");
    FeedFiles noName = smallFeed();
    noName["stops.txt"] = "stop_id,zone_id\nA,ZA\nB,ZB\nC,ZC\n";
    FeedFiles badQuote = smallFeed();
    badQuote["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,\"本町,ZB\nC,終点,ZC\n";
    FeedFiles unknownStop = smallFeed();
    // T1 is the route's single trip. With another trip left to import, a bad row would leave out
    // just its own trip, as ABadStopTimesRowLeavesOutOnlyItsTrip shows.
    unknownStop["stop_times.txt"] = "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,Q,2\n";

    struct Case
    {
        const char *name;
        FeedFiles files;
        QStringList arguments;
        QString message;
    } const cases[] = {
        {"fare above 32767", expensive, {"--route", "R1"},
         QStringLiteral("fare F2 of 40000 yen, from 1 駅前 (A) to 3 終点 (C), is above 32767")},
        {"more than 150 stops", longRoute, {"--route", "R1"},
         QStringLiteral("the part has 151 stops, but a route issues at most 150 tickets; import it in parts of at most 150 "
                        "stops, for example --from 1 --to 150 and --from 150 --to 151")},
        {"no stop_times.txt", noTimes, {"--route", "R1"}, QStringLiteral("the feed has no stop_times.txt")},
        {"no stop_name column", noName, {"--route", "R1"}, QStringLiteral("stops.txt lacks the column stop_name")},
        {"quote never closed", badQuote, {"--route", "R1"}, QStringLiteral("stops.txt line 3, column 2: the quoted field is never closed")},
        {"stop not in stops.txt", unknownStop, {"--route", "R1"},
         QStringLiteral("stop_times.txt line 3: stop_id \"Q\" is not in stops.txt")},
        {"no such route", smallFeed(), {"--route", "R9"}, QStringLiteral("the feed has no route R9")},
        {"no such pattern", smallFeed(), {"--route", "R1", "--pattern", "2"}, QStringLiteral("route R1 has patterns 1 to 1, not \"2\"")},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = feed(c.files, QStringLiteral("feed%1").arg(++k));
        // An output folder per case, holding nothing before the run. The check below can then ask
        // for an empty folder, which covers the announcements, the timetable and the readings as
        // well as the fare file.
        const QString out = path(QStringLiteral("out%1/9.hy3").arg(k));
        QDir().mkpath(QFileInfo(out).path());
        const ToolRun run = tool(QStringList{"gtfs", "import", folder} + c.arguments + QStringList{"--number", "9", out});
        EXPECT_EQ(run.code, Hy3Tool::InputRefused);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(QDir(QFileInfo(out).path()).isEmpty()) << "nothing written";
    }

    // The same import succeeds with --replace-unmappable in LoopWithFlatFareReturnsToItsFirstStop.
    // Here the message must name the stop and the character.
    const ToolRun unmappable = importSample({"--route", "R50", "--number", "50", path("50.hy3")});
    EXPECT_EQ(unmappable.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(unmappable.err.contains(QStringLiteral("the name of stop 0101 \"𠮷田町, 北口\" has 𠮷, which code page 932 cannot hold")))
        << unmappable.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("50.hy3")));
    EXPECT_FALSE(QFile::exists(path("50tp.csv")));
}

// Exit codes tell a wrong command line, UsageError, from a feed that cannot be opened, FileError.
// InputRefused, which the tests of bad feeds expect, is for a feed that was opened and whose
// content or chosen part cannot be imported.
TEST_F(GtfsImport, WrongUsageAndMissingFeed)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        int code;
    } const cases[] = {
        {"no sub-command", {"gtfs"}, Hy3Tool::UsageError},
        {"no number", {"gtfs", "import", SampleFolder, "--route", "R12_out", "x.hy3"}, Hy3Tool::UsageError},
        {"number of six digits", {"gtfs", "import", SampleFolder, "--route", "R12_out", "--number", "123456", "x.hy3"}, Hy3Tool::UsageError},
        {"route and trip", {"gtfs", "import", SampleFolder, "--route", "R12_out", "--trip", "T1", "--number", "1", "x.hy3"}, Hy3Tool::UsageError},
        {"unknown option", {"gtfs", "list", SampleFolder, "--colour"}, Hy3Tool::UsageError},
        {"feed missing", {"gtfs", "list", "/nonexistent/feed.zip"}, Hy3Tool::FileError},
        {"help", {"gtfs", "--help"}, Hy3Tool::Success},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tool(c.arguments).code, c.code);
    }
    // Begins with the letters PK, as a zip does, but has no zip structure after them, so looking
    // at the first two bytes is not enough to take it for one.
    QFile notZip(path("broken.zip"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("PK this is no zip");
    notZip.close();
    const ToolRun broken = tool({"gtfs", "list", path("broken.zip")});
    EXPECT_EQ(broken.code, Hy3Tool::FileError);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("not a readable zip"))) << broken.err.toStdString();
}

TEST_F(GtfsImport, ADamagedZipEntryIsAReadFault)
{
    ASSERT_TRUE(writeFeedZip(path("feed.zip"), smallFeed()));
    QFile file(path("feed.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // A zip holds the name of an entry twice, before the entry's data and again in the directory
    // at the end. indexOf finds the first, the one with the data behind it.
    const qsizetype name = bytes.indexOf("stop_times.txt");
    ASSERT_GT(name, 0);
    // sizeof counts the closing NUL of the literal, hence the - 1. In an entry with no extra field
    // the data begins right after the name, and + 5 is its sixth byte. A zip writer that adds such
    // a field would move the data further on.
    const qsizetype data = name + qsizetype(sizeof "stop_times.txt") - 1 + 5;
    // XOR with a value other than 0 changes the byte whatever it was, so the test does not depend
    // on what the feed holds there.
    bytes[data] = static_cast<char>(bytes[data] ^ 0x5A);
    // Reading left the position at the end of the file. The length has not changed, so writing
    // from the start replaces the old bytes exactly.
    file.seek(0);
    file.write(bytes);
    file.close();

    const ToolRun run = tool({"gtfs", "import", path("feed.zip"), "--route", "R1", "--number", "1", path("1.hy3")});
    // A file error and not a refused input: the feed's text may be right, but it cannot be got out
    // of the zip.
    EXPECT_EQ(run.code, Hy3Tool::FileError);
    EXPECT_TRUE(run.err.contains(QStringLiteral("stop_times.txt"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("1.hy3")));
}

// Real feeds differ in the form of their text, never in what it says: all of
// these must give the bytes of the plain feed.
TEST_F(GtfsImport, TextVariantsGiveTheSameFile)
{
    // Takes the files by value and gives back the changed copy, so transforms can be nested. The
    // inner change is made first.
    const auto transform = [](FeedFiles files, auto change) {
        for (auto it = files.begin(); it != files.end(); ++it)
            it.value() = change(it.value());
        return files;
    };
    // Cuts at each comma and line feed, so it suits only files without quoted fields, as the small
    // feed's have to be. It must run before a byte order mark or CR is added, or those would end
    // up inside the quotes. The empty piece after the last line feed is skipped, or it would
    // become a row with one empty field.
    const auto quoteAll = [](const QByteArray &text) {
        QByteArray out;
        for (const QByteArray &line : text.split('\n')) {
            if (line.isEmpty())
                continue;
            QList<QByteArray> fields = line.split(',');
            for (QByteArray &f : fields)
                f = '"' + f + '"';
            out += fields.join(',') + '\n';
        }
        return out;
    };
    const auto reorder = [](const QByteArray &text) {
        // the columns reversed, and one the tool does not know added
        QByteArray out;
        for (const QByteArray &line : text.split('\n')) {
            if (line.isEmpty())
                continue;
            QList<QByteArray> fields = line.split(',');
            std::reverse(fields.begin(), fields.end());
            // Nothing written yet means this is the header, which gets the new column's name; the
            // rows after it get a value. Put in front, the column moves all the others by one, so
            // a reader that goes by position and not by name fails.
            fields.prepend(out.isEmpty() ? "jp_extra" : "x");
            out += fields.join(',') + '\n';
        }
        return out;
    };
    // These two files have no bytes at all, not even a header. An optional file like that must
    // count as absent and not as lacking its columns.
    FeedFiles emptyOptional = smallFeed();
    emptyOptional["translations.txt"] = "";
    emptyOptional["shapes.txt"] = "";
    FeedFiles subfolder;
    const FeedFiles small = smallFeed();
    // Moves the files into one folder inside the feed, as when a feed's folder is zipped and not
    // the files in it. The cases try this in a zip and in a folder.
    for (auto it = small.begin(); it != small.end(); ++it)
        subfolder["feed_2026/" + it.key()] = it.value();

    const QString plain = feed(smallFeed(), "plain");
    ASSERT_EQ(tool({"gtfs", "import", plain, "--route", "R1", "--number", "1", path("plain.hy3")}).code, 0);
    // The bytes the variants are compared with. They must not be empty, or a variant that wrote
    // nothing would pass.
    const QByteArray expected = read("plain.hy3");
    ASSERT_FALSE(expected.isEmpty());

    struct Case
    {
        const char *name;
        FeedFiles files;
        bool zipped;
    } const cases[] = {
        {"byte order mark", transform(smallFeed(), [](const QByteArray &t) { return "\xEF\xBB\xBF" + t; }), false},
        {"CR LF", transform(smallFeed(), [](QByteArray t) { return t.replace("\n", "\r\n"); }), false},
        {"no line end at the end", transform(smallFeed(), [](const QByteArray &t) { return t.chopped(1); }), false},
        {"blank lines", transform(smallFeed(), [](QByteArray t) { return t.replace("\n", "\n\n"); }), false},
        {"every field quoted", transform(smallFeed(), quoteAll), false},
        {"columns in another order", transform(smallFeed(), reorder), false},
        {"BOM, CR LF and quotes", transform(transform(smallFeed(), quoteAll), [](QByteArray t) { return "\xEF\xBB\xBF" + t.replace("\n", "\r\n"); }), false},
        {"empty optional files", emptyOptional, false},
        {"zip", smallFeed(), true},
        {"zip with a subfolder", subfolder, true},
        {"folder with a subfolder", subfolder, false},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++k;
        QString source = path(QStringLiteral("variant%1").arg(k));
        if (c.zipped) {
            source += QStringLiteral(".zip");
            ASSERT_TRUE(writeFeedZip(source, c.files));
        } else {
            ASSERT_TRUE(writeFeedFolder(source, c.files));
        }
        // A file name per variant, so that the result of an earlier one cannot stand in for an
        // import that wrote nothing.
        const QString out = path(QStringLiteral("v%1.hy3").arg(k));
        const ToolRun run = tool({"gtfs", "import", source, "--route", "R1", "--number", "1", out});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // read() looks in the temporary folder by name, while `out` is the full path that the tool
        // needs.
        EXPECT_EQ(read(QFileInfo(out).fileName()), expected);
    }
}

// The loop feed passes 本町 as its second and its fourth stop. Both visits are in one zone, for
// which the rules give two prices, so the zones alone do not say which price belongs to which
// ride.
TEST_F(GtfsImport, ALoopPassingAStopTwiceShowsEachRideItsFare)
{
    const QString folder = feed(loopFeed());
    struct Cell
    {
        int ticket, stop;
    };
    // from 駅前 to the first 本町, to the second, from the first 本町 to 終点, from the second
    const Cell cells[] = {{1, 2}, {1, 4}, {2, 5}, {4, 5}};
    struct Case
    {
        const char *rule;
        int fares[4];
    } const cases[] = {
        {"ride", {210, 320, 300, 210}},
        {"first", {320, 320, 300, 300}},
        {"lowest", {210, 210, 210, 210}},
        {"highest", {320, 320, 300, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        // A folder per rule, all with the file name 1.hy3. The one from "ride" is read again below
        // to compare it with the default.
        const QString out = path(QStringLiteral("%1/1.hy3").arg(c.rule));
        QDir().mkpath(QFileInfo(out).path());
        const ToolRun run = tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", "--conflicts", c.rule, out});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<FareRecord> r = records(QStringLiteral("%1/1.hy3").arg(c.rule));
        ASSERT_EQ(r.size(), 5);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r[cells[k].stop - 1].columns[cells[k].ticket - 1], c.fares[k]) << "ticket " << cells[k].ticket << " stop " << cells[k].stop;
        EXPECT_EQ(r[3].columns[1], 260) << "the first 本町 to the second has one price";
        EXPECT_EQ(r[1].columns[1], 260) << "the cell of the ticket issued here: the zone to itself";
        // The 2 counts pairs of zones, not cells. Each pair touches two cells, which is why the
        // list speaks of 4 fare cells further down.
        EXPECT_TRUE(run.out.contains(QStringLiteral("fare conflicts (one zone pair, more than one price; chosen by --conflicts %1): 2\n")
                                         .arg(c.rule)))
            << run.out.toStdString();
    }

    const ToolRun byDefault = tool({"gtfs", "import", folder, "--route", "R1", "--number", "2", path("2.hy3")});
    ASSERT_EQ(byDefault.code, 0) << byDefault.err.toStdString();
    // The two files were made with the numbers 1 and 2 and still have the same bytes, so the route
    // number is in the file's name and not in the file.
    EXPECT_EQ(read("2.hy3"), read("ride/1.hy3")) << "ride is the default";
    EXPECT_TRUE(byDefault.out.contains(QStringLiteral(
        "  ZA -> ZB: 320 (fare F320, fare_rules.txt line 2), 210 (fare F210, line 3); cells affected: 2\n"
        "    ticket 1 at 2 本町 (B): 210\n"
        "    ticket 1 at 4 本町 (B): 320\n"
        "  ZB -> ZD: 300 (fare F300, fare_rules.txt line 8), 210 (fare F210, line 9); cells affected: 2\n")))
        << byDefault.out.toStdString();

    const ToolRun list = tool({"gtfs", "list", folder});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("5 stops, 1 trip, 駅前 -> 終点, first trip T1, departs 08:00:00, "
                                                 "4 fare cells with conflicting prices\n")))
        << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("fare conflicts (one zone pair, more than one price): 2\n"
                                                 "  route R1, ZA -> ZB: 320 (fare F320, fare_rules.txt line 2), 210 (fare F210, line 3)\n")))
        << list.out.toStdString();
    EXPECT_EQ(tool({"gtfs", "import", folder, "--route", "R1", "--number", "3", "--conflicts", "cheapest", path("3.hy3")}).code,
              Hy3Tool::UsageError);
}

// A language tag means the same in any letter case: feeds write ja-HrKt too.
TEST_F(GtfsImport, ReadingsAreFoundWhateverTheCaseOfTheirLanguageTag)
{
    // The tag is compared without regard to case in both layouts of translations.txt. ja-Latn
    // begins the same way but is another script, and its row must give no reading.
    struct Row
    {
        const char *what;
        const char *translations;
        bool read; // 本町 gets the reading ほんまち
    } const rows[] = {
        {"older layout, ja-HrKt", "trans_id,lang,translation\n本町,ja-HrKt,ほんまち\n", true},
        {"older layout, JA-HRKT", "trans_id,lang,translation\n本町,JA-HRKT,ほんまち\n", true},
        {"newer layout, ja-hrkt",
         "table_name,field_name,language,translation,record_id,field_value\nstops,stop_name,ja-hrkt,ほんまち,B,\n", true},
        {"another language is no reading", "trans_id,lang,translation\n本町,ja-Latn,ほんまち\n", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        FeedFiles files = smallFeed();
        files["translations.txt"] = row.translations;
        const QString folder = QString::fromUtf8(row.what).replace(u' ', u'_').replace(u',', u'_');
        // The import does not make the folder. Each row has one of its own because the last
        // expects no reading, and a readings.csv left there by an earlier row would hold it.
        ASSERT_TRUE(QDir().mkpath(path(folder + QStringLiteral("_out"))));
        const QString out = folder + QStringLiteral("_out/");
        ASSERT_EQ(tool({"gtfs", "import", feed(files, folder), "--route", "R1", "--number", "1", path(out + "1.hy3")}).code, 0);
        const QList<ReadingTable::Row> table = ReadingsFile::parse(read(out + "readings.csv")).table.rows();
        EXPECT_EQ(table.contains(ReadingTable::Row{"本町", "ほんまち"}), row.read);
    }
}

// Only the readings of stop names are spoken: by record or by value, and a
// station's reaches its platforms as its name does.
TEST_F(GtfsImport, NewerTranslationsGiveOnlyStopNameReadings)
{
    FeedFiles files = smallFeed();
    // P is a station, location_type 1, that the trip does not name; C is a platform below it with
    // no reading of its own in translations.txt.
    files["stops.txt"] = "stop_id,stop_name,zone_id,location_type,parent_station\n"
                         "A,駅前,ZA,0,\nB,本町,ZB,0,\nP,市役所,,1,\nC,市役所,ZC,0,P\nD,終点,ZC,0,\n";
    files["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,A,1\nT1,08:04:00,B,2\nT1,08:08:00,C,3\nT1,08:12:00,D,4\n";
    // Three rows are readings of stop names: one found by the value 本町, two by record_id, P and D.
    // The others differ in one respect each: another table, another field, another language. The
    // two for D come after its reading, so a reader that let a later row win would give のりば or
    // Terminus.
    files["translations.txt"] = "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                                "stops,stop_name,ja-Hrkt,ほんまち,,,本町\n"
                                "routes,route_long_name,ja-Hrkt,ほんまちせん,,,本町\n"
                                "stops,stop_name,ja-Hrkt,しやくしょ,P,,\n"
                                "stops,stop_name,ja-Hrkt,しゅうてん,D,,\n"
                                "stops,stop_desc,ja-Hrkt,のりば,D,,\n"
                                "stops,stop_name,en,Terminus,D,,\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<QStringList> tape = readTape(read("1tp.csv"));
    ASSERT_EQ(tape.size(), 4);
    EXPECT_EQ(tape[2][0], QStringLiteral("次は、市役所です。"));
    // A route's name is no stop's reading, the station's reading is its
    // platform's, a stop's description is not its name.
    EXPECT_EQ(readings(), (QList<ReadingTable::Row>{{"本町", "ほんまち"}, {"市役所", "しやくしょ"}, {"終点", "しゅうてん"}}));
}

// A reading is extra to the name, so one that cannot be written is dropped and told, and the
// import goes on. A name with the same character would refuse the import unless
// --replace-unmappable is given.
TEST_F(GtfsImport, AReadingCodePage932CannotHoldGivesWayToTheName)
{
    FeedFiles files = smallFeed();
    // The four bytes are 𠮷 in UTF-8, put at the end of B's reading. The reading of 終点 can be
    // written and must not be lost with the other.
    files["translations.txt"] = "trans_id,lang,translation\n本町,ja-Hrkt,ほん\xF0\xA0\xAE\xB7\n終点,ja-Hrkt,しゅうてん\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QList<QStringList> tape = readTape(read("1tp.csv"));
    ASSERT_EQ(tape.size(), 3);
    EXPECT_EQ(tape[1][0], QStringLiteral("次は、本町です。"));
    EXPECT_EQ(tape[2][0], QStringLiteral("次は、終点、終点です。"));
    // B is missing from the table, so nothing stands there in place of its name, which is then
    // spoken as written.
    EXPECT_EQ(readings(), (QList<ReadingTable::Row>{{"終点", "しゅうてん"}}));
    EXPECT_TRUE(run.out.contains(QStringLiteral("readings code page 932 cannot hold, the name spoken instead: 1\n"
                                                "  the reading of stop B \"ほん𠮷\" has 𠮷\n")))
        << run.out.toStdString();
    EXPECT_EQ(Cp932::decode(records("1.hy3")[1].StopName), QStringLiteral("本町"));
}

// A row that cannot be read refuses its own trip, not the feed.
TEST_F(GtfsImport, ABadStopTimesRowLeavesOutOnlyItsTrip)
{
    // A case gives the row put in as T2's second stop and the reason the list must tell. The last
    // case repeats the sequence number of the trip's first row, and its reason names the file but
    // no line.
    struct Case
    {
        const char *name;
        QByteArray row;
        QString reason;
    } const cases[] = {
        {"time", "T2,8:5,B,2", QStringLiteral("stop_times.txt line 6: \"8:5\" is not a time (H:MM:SS)")},
        {"sequence", "T2,09:05:00,B,zwei", QStringLiteral("stop_times.txt line 6: stop_sequence \"zwei\" is not a whole number")},
        {"stop", "T2,09:05:00,Q,2", QStringLiteral("stop_times.txt line 6: stop_id \"Q\" is not in stops.txt")},
        {"sequence twice", "T2,09:05:00,B,1", QStringLiteral("stop_times.txt: stop_sequence 1 twice")},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FeedFiles files = smallFeed();
        files["trips.txt"] = "route_id,service_id,trip_id\nR1,daily,T1\nR1,daily,T2\n";
        files["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence\n"
                                  "T1,08:00:00,A,1\nT1,08:05:00,B,2\nT1,08:10:00,C,3\n"
                                  "T2,09:00:00,A,1\n" + c.row + "\nT2,09:10:00,C,3\n"
                                  "T9,09:00:00,A,1\n";
        const QString folder = feed(files, QStringLiteral("feed%1").arg(++k));
        const ToolRun list = tool({"gtfs", "list", folder});
        ASSERT_EQ(list.code, 0) << list.err.toStdString();
        EXPECT_TRUE(list.out.contains(QStringLiteral("  pattern 1: 3 stops, 1 trip, 駅前 -> 終点, first trip T1")))
            << list.out.toStdString();
        EXPECT_TRUE(list.out.contains(QStringLiteral("  trip T2 unusable: ") + c.reason + u'\n')) << list.out.toStdString();
        EXPECT_TRUE(list.out.contains(QStringLiteral("stop_times.txt: 1 row naming a trip that trips.txt lacks, skipped "
                                                     "(the first at line 8, trip_id \"T9\")")))
            << list.out.toStdString();

        const QString out = path(QStringLiteral("out%1/1.hy3").arg(k));
        QDir().mkpath(QFileInfo(out).path());
        // By route the import takes the trip that is left, T1, and tells which it left out and
        // why. Asked for T2 itself, below, it has nothing to fall back on and refuses with the
        // same reason.
        const ToolRun byRoute = tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", out});
        ASSERT_EQ(byRoute.code, 0) << byRoute.err.toStdString();
        EXPECT_TRUE(byRoute.out.contains(QStringLiteral("trip T2 of this route left out: ") + c.reason)) << byRoute.out.toStdString();
        EXPECT_EQ(records(QStringLiteral("out%1/1.hy3").arg(k)).size(), 3);
        const ToolRun byTrip = tool({"gtfs", "import", folder, "--trip", "T2", "--number", "2", path("2.hy3")});
        EXPECT_EQ(byTrip.code, Hy3Tool::InputRefused);
        EXPECT_TRUE(byTrip.err.contains(QStringLiteral("trip T2 cannot be imported: ") + c.reason)) << byTrip.err.toStdString();
    }
}

// The announcements may have been worked on by hand, so an import leaves a file it finds and says
// so. The fare file is written all the same.
TEST_F(GtfsImport, AnExistingAnnouncementFileIsKept)
{
    const QString folder = feed(smallFeed());
    const QByteArray mine = Cp932::encode(QStringLiteral("\"次は、ほんちょうです。\",1,1\r\n"));
    QFile own(path("1tp.csv"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(mine);
    own.close();
    const ToolRun run = tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", path("1.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Compared byte by byte: keeping the file also means not writing it again in another form.
    EXPECT_EQ(read("1tp.csv"), mine);
    EXPECT_EQ(records("1.hy3").size(), 3);
    EXPECT_TRUE(run.out.contains(QStringLiteral("kept %1 as it was").arg(path("1tp.csv")))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("--replace-tape writes a new one")));

    // 1.hy3 exists by now and is replaced without an option; the announcement file is the one that
    // needs --replace-tape.
    const ToolRun replaced = tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", "--replace-tape", path("1.hy3")});
    ASSERT_EQ(replaced.code, 0) << replaced.err.toStdString();
    EXPECT_EQ(readTape(read("1tp.csv")).size(), 3);
    EXPECT_TRUE(replaced.out.contains(QStringLiteral("wrote %1: 3 announcements").arg(path("1tp.csv"))));
}

// When the announcement file cannot be written, the fare file stays as it
// was: a new fare file beside an old announcement file would step wrongly.
TEST_F(GtfsImport, TheFareFileAndTheAnnouncementFileAreWrittenTogether)
{
    QFile old(path("1.hy3"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old fare file");
    old.close();
    // A folder of that name makes the writing fail whatever rights the user has, which a
    // write-protected file would not do for an administrator. --replace-tape is given so that what
    // is there is not simply kept.
    ASSERT_TRUE(QDir().mkpath(path("1tp.csv"))) << "a folder where the announcement file would go";
    const ToolRun run = tool({"gtfs", "import", feed(smallFeed()), "--route", "R1", "--number", "1", "--replace-tape", path("1.hy3")});
    EXPECT_EQ(run.code, Hy3Tool::FileError);
    EXPECT_TRUE(run.err.contains(path("1tp.csv"))) << run.err.toStdString();
    EXPECT_EQ(read("1.hy3"), QByteArray("old fare file"));
    // Lists files alone, hidden ones too, so the feed's folder and the folder 1tp.csv do not
    // count. That the old fare file is the one entry shows that no timetable and no table of
    // readings stayed behind either.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"1.hy3"}) << "no staged file left";
}

TEST_F(GtfsImport, EncodingsCurrenciesAndNulBytes)
{
    FeedFiles shiftJis = smallFeed();
    for (const char *name : {"stops.txt", "routes.txt", "trips.txt"})
        shiftJis[name] = Cp932::encode(QString::fromUtf8(shiftJis[name]));
    const QString sjis = feed(shiftJis, "sjis");
    // The command line does not change to code page 932 by itself, as the reading for the import
    // dialog does; it refuses and names the option to give. The list, below, does the same.
    const ToolRun asUtf8 = tool({"gtfs", "import", sjis, "--route", "R1", "--number", "1", path("1.hy3")});
    EXPECT_EQ(asUtf8.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(asUtf8.err.contains(QStringLiteral("stops.txt line 2 is not UTF-8 text; older Japanese feeds are written in "
                                                   "Shift_JIS (code page 932): give --encoding cp932 for them")))
        << asUtf8.err.toStdString();
    EXPECT_EQ(tool({"gtfs", "list", sjis}).code, Hy3Tool::InputRefused);
    const ToolRun asCp932 = tool({"gtfs", "import", sjis, "--route", "R1", "--number", "1", "--encoding", "cp932", path("1.hy3")});
    ASSERT_EQ(asCp932.code, 0) << asCp932.err.toStdString();
    const QList<FareRecord> r = records("1.hy3");
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(Cp932::decode(r[1].StopName), QStringLiteral("本町"));
    EXPECT_EQ(r[2].columns[0], 250);
    EXPECT_TRUE(tool({"gtfs", "list", sjis, "--encoding", "cp932"}).out.contains(QStringLiteral("駅前 -> 終点")));

    // The same fares end an import but not a list: an import has to fill cells with yen, while a
    // list of routes is of use without them and says why they are missing.
    FeedFiles dollars = smallFeed();
    dollars["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,2.10,USD\nF2,2.50,USD\n";
    const ToolRun usd = tool({"gtfs", "import", feed(dollars, "usd"), "--route", "R1", "--number", "1", path("u.hy3")});
    EXPECT_EQ(usd.code, Hy3Tool::InputRefused);
    EXPECT_TRUE(usd.err.contains(QStringLiteral("fare_attributes.txt line 2: fare F1 is in USD; the board shows yen")))
        << usd.err.toStdString();
    const ToolRun usdList = tool({"gtfs", "list", feed(dollars, "usd")});
    ASSERT_EQ(usdList.code, 0) << "a list goes on without the fares";
    EXPECT_TRUE(usdList.out.contains(QStringLiteral("fares not read: fare_attributes.txt line 2: fare F1 is in USD")))
        << usdList.out.toStdString();

    // The currency code counts in any letter case, here jpy and Jpy in one file.
    FeedFiles lower = smallFeed();
    lower["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,210,jpy\nF2,250,Jpy\n";
    EXPECT_EQ(tool({"gtfs", "import", feed(lower, "lower"), "--route", "R1", "--number", "1", path("l.hy3")}).code, 0);

    FeedFiles nul = smallFeed();
    // The length is given because a QByteArray made from a plain C string would end at the NUL
    // inside the name. sizeof counts the closing NUL too, hence the - 1. Both copies of the
    // literal have to be changed together.
    nul["stops.txt"] = QByteArray("stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本\0町,ZB\nC,終点,ZC\n",
                                  static_cast<qsizetype>(sizeof "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本\0町,ZB\nC,終点,ZC\n") - 1);
    const ToolRun withNul = tool({"gtfs", "import", feed(nul, "nul"), "--route", "R1", "--number", "1", path("n.hy3")});
    ASSERT_EQ(withNul.code, 0) << withNul.err.toStdString();
    EXPECT_EQ(records("n.hy3")[1].StopName, Cp932::encode(QStringLiteral("本町")));
    // The NUL is dropped from the name on the board, and the summary writes it as \0 so that the
    // change can be seen.
    EXPECT_TRUE(withNul.out.contains(QStringLiteral("the name of stop B: \"本\\0町\" -> \"本町\""))) << withNul.out.toStdString();
}

// shape_dist_traveled in kilometres would give 0 everywhere if read as metres.
TEST_F(GtfsImport, DistanceUnitIsToldFromTheStopsCoordinates)
{
    // Gives the small feed with these distances at B and C, as text, so that a case can write them
    // in either unit, and with or without the coordinates that could tell which.
    const auto withDistances = [](const QByteArray &b, const QByteArray &c, bool coordinates) {
        FeedFiles f = smallFeed();
        // A to B is 0.004 degrees of latitude, about 0.44 km, and B to C about 0.72 km, together
        // the 1.17 km of the summary. A column running to 1.2 fits that in kilometres, one running
        // to 1200 in metres.
        f["stops.txt"] = coordinates ? "stop_id,stop_name,zone_id,stop_lat,stop_lon\n"
                                       "A,駅前,ZA,35.0000,139.0000\nB,本町,ZB,35.0040,139.0000\nC,終点,ZC,35.0100,139.0030\n"
                                     : "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,終点,ZC\n";
        f["stop_times.txt"] = "trip_id,departure_time,stop_id,stop_sequence,shape_dist_traveled\n"
                              "T1,08:00:00,A,1,0\nT1,08:05:00,B,2," + b + "\nT1,08:10:00,C,3," + c + "\n";
        return f;
    };
    // The cases expect the same columns, 5 and 12, for the distances are the same in different
    // units. Without coordinates or an option metres are taken. The case of kilometres given has
    // no coordinates, so there the option alone decides.
    struct Case
    {
        const char *name;
        FeedFiles files;
        QStringList options;
        int atB, atC;
        QString said;
    } const cases[] = {
        {"kilometres", withDistances("0.45", "1.2", true), {}, 5, 12, QStringLiteral("read as kilometres (it runs to 1.2 along the trip, whose stops lie 1.17 km apart")},
        {"metres", withDistances("450", "1200", true), {}, 5, 12, QStringLiteral("read as metres (it runs to 1200 along the trip, whose stops lie 1.17 km apart")},
        {"no coordinates", withDistances("450", "1200", false), {}, 5, 12, QStringLiteral("read as metres (the stops' coordinates cannot tell")},
        {"kilometres given", withDistances("0.45", "1.2", false), {"--distance-unit", "km"}, 5, 12, QStringLiteral("read as kilometres (--distance-unit)")},
        {"metres given", withDistances("450", "1200", true), {"--distance-unit", "m"}, 5, 12, QStringLiteral("read as metres (--distance-unit)")},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++k;
        const QString out = QStringLiteral("d%1.hy3").arg(k);
        const ToolRun run = tool(QStringList{"gtfs", "import", feed(c.files, QStringLiteral("f%1").arg(k)), "--route", "R1",
                                             "--number", "1"} + c.options + QStringList{path(out)});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<FareRecord> r = records(out);
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[1].columns[61], c.atB);
        EXPECT_EQ(r[2].columns[61], c.atC);
        EXPECT_TRUE(run.out.contains(QStringLiteral("distances: shape_dist_traveled ") + c.said)) << run.out.toStdString();
    }
}

// A route holds at most 150 stops, so a longer pattern is refused with a proposal of parts.
// --overlap sets how many stops a part shares with the next; without it that is one.
TEST_F(GtfsImport, ALongPatternIsSplitIntoPartsThatMayOverlap)
{
    FeedFiles files = smallFeed();
    QByteArray stops = "stop_id,stop_name\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    for (int k = 1; k <= 330; ++k) {
        stops += "S" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + "\n";
        times += "T1,S" + QByteArray::number(k) + "," + QByteArray::number(k) + "\n";
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    const QString folder = feed(files);
    // A part starts at the end of the one before, less the overlap, plus 1, and takes up to 150
    // stops. With an overlap of 5 the second starts at 150 - 5 + 1 = 146 and ends at 295, and the
    // third starts at 291. With 0 they start at 151 and 301.
    struct Case
    {
        const char *name;
        QStringList options;
        QString parts;
    } const cases[] = {
        {"sharing the stop of the change", {}, QStringLiteral("--from 1 --to 150, --from 150 --to 299 and --from 299 --to 330")},
        {"five stops shared", {"--overlap", "5"}, QStringLiteral("--from 1 --to 150, --from 146 --to 295 and --from 291 --to 330")},
        {"none shared", {"--overlap", "0"}, QStringLiteral("--from 1 --to 150, --from 151 --to 300 and --from 301 --to 330")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = tool(QStringList{"gtfs", "import", folder, "--route", "R1", "--number", "1"} + c.options
                                 + QStringList{path("1.hy3")});
        EXPECT_EQ(run.code, Hy3Tool::InputRefused);
        EXPECT_TRUE(run.err.contains(QStringLiteral("for example ") + c.parts + QStringLiteral(" (each its own route number)")))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("a passenger riding across the change from one part to the next has no fare")));
    }
    // With 150 stops shared, the next part would start at 150 - 150 + 1 = 1 and get no further, so
    // this is refused as wrong usage.
    EXPECT_EQ(tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", "--overlap", "150", path("1.hy3")}).code,
              Hy3Tool::UsageError);
    // Positions 56 to 115 are 60 stops, within the limit, so the part is imported out of the same
    // long pattern.
    ASSERT_EQ(tool({"gtfs", "import", folder, "--route", "R1", "--number", "1", "--from", "56", "--to", "115", path("1.hy3")}).code, 0);
    EXPECT_EQ(Cp932::decode(records("1.hy3")[0].StopName), QStringLiteral("停留所56"));
}

// A part of more than 60 stops keeps tickets 61 on in its companion NNx.hy3,
// which the colour LCD board reads; the fare file's own columns 61 and 62
// keep the stepping sound and the distance.
TEST_F(GtfsImport, APartOfMoreThanSixtyStopsWritesItsFurtherTicketsBesideTheFareFile)
{
    FeedFiles files = smallFeed();
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    // Every stop has a zone of its own and a rule to it from each stop up to itself: F1 of 210 yen
    // from the first 60, F2 of 450 from the 61st on. The price therefore tells on which side of
    // the limit a ticket lies.
    for (int k = 1; k <= 90; ++k) {
        stops += "S" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z" + QByteArray::number(k) + "\n";
        times += "T1,S" + QByteArray::number(k) + "," + QByteArray::number(k) + "\n";
        // From the stop of ticket 61 on the dearer fare.
        for (int from = 1; from <= k; ++from)
            rules += QByteArray(from >= 61 ? "F2" : "F1") + ",R1,Z" + QByteArray::number(from) + ",Z" + QByteArray::number(k) + "\n";
    }
    files["stops.txt"] = stops;
    files["stop_times.txt"] = times;
    files["fare_rules.txt"] = rules;
    files["fare_attributes.txt"] = "fare_id,price,currency_type\nF1,210,JPY\nF2,450,JPY\n";
    const ToolRun run = tool({"gtfs", "import", feed(files), "--route", "R1", "--number", "9", path("9.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("wrote %1: tickets 61 to 90").arg(path("9x.hy3")))) << run.out.toStdString();
    // Both files have a row for each of the 90 stops, with the same names. Column n of the
    // companion is ticket 60 + n: column 1 is ticket 61, column 30 ticket 90, and column 31 is
    // empty.
    const QList<FareRecord> own = records("9.hy3");
    const QList<FareRecord> further = records("9x.hy3");
    ASSERT_EQ(own.size(), 90);
    ASSERT_EQ(further.size(), 90);
    // Ticket 60 is the last in the fare file. Its neighbour, column 61, must not be overwritten by
    // ticket 61.
    EXPECT_EQ(own[89].Column(60), 210);
    EXPECT_EQ(own[89].Column(61), 3) << "the last stop's stepping sound stays in column 61";
    EXPECT_EQ(further[89].Column(1), 450) << "ticket 61";
    EXPECT_EQ(further[89].Column(30), 450) << "ticket 90";
    EXPECT_EQ(further[89].Column(31), 0);
    EXPECT_EQ(further[59].Column(1), 0) << "ticket 61 is not issued at stop 60";
    EXPECT_EQ(further[89].StopName, own[89].StopName);

    // The same two files through the program itself: the driver loads route 9 from the folder,
    // companion included, and a recording host keeps what the board is told.
    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    options.setText(Option::FareFolder, m_dir.path());
    OperationDriver driver{host, state, table, options};
    ASSERT_TRUE(driver.reset({QStringLiteral("9"), QStringLiteral("1")}));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    // The reset stands at the first stop, so 89 steps lead to the ninetieth.
    for (int k = 1; k < 90; ++k)
        driver.step(1);
    const LcdStop &last = host.lcdStops.last();
    ASSERT_EQ(last.cash.size(), 90) << "the board shows all ninety tickets";
    // Index 59 is ticket 60, the last from the fare file; from index 60 on the fares come from the
    // companion.
    EXPECT_EQ(last.cash[59], 210);
    EXPECT_EQ(last.cash[60], 450);
    EXPECT_EQ(last.cash[89], 450);
}

// A feed that prices its rides for a physical transit card in GTFS Fares v2
// gets NNic.hy3 beside the fare file, and the LCD board shows both tiers.
namespace {

// The small feed with Fares v2 beside its older fares, each product priced once for cash and once
// for the card. The areas are named like the older zones but are tied to the stops by
// stop_areas.txt.
FeedFiles withIcFares()
{
    FeedFiles files = smallFeed();
    files["fare_media.txt"] = "fare_media_id,fare_media_name,fare_media_type\ncash,現金,0\nic,交通系IC,2\n";
    // 242.00 has decimals but is a whole amount and is read as 242. An amount such as 2.10 is not,
    // and the test after next gives one.
    files["fare_products.txt"] = "fare_product_id,fare_product_name,fare_media_id,amount,currency\n"
                                 "P1,初乗り,cash,210,JPY\nP1,初乗り,ic,204,JPY\nP2,2区,cash,250,JPY\nP2,2区,ic,242.00,JPY\n";
    files["stop_areas.txt"] = "area_id,stop_id\nZA,A\nZB,B\nZC,C\n";
    // Any ride P1; from A to C the dearer P2 by its priority; a rule of
    // another network is one the board cannot tell, and is passed over.
    files["fare_leg_rules.txt"] = "leg_group_id,network_id,from_area_id,to_area_id,fare_product_id,rule_priority\n"
                                  "L1,,,,P1,0\nL2,,ZA,ZC,P2,1\nL3,N2,ZB,ZC,P2,5\n";
    return files;
}

} // namespace

// The card fares go into 9ic.hy3, laid out like the fare file, and the cash fares stay in 9.hy3.
TEST_F(GtfsImport, FaresForATransitCardInFaresV2WriteTheIcFaresBesideTheFareFile)
{
    const ToolRun run = tool({"gtfs", "import", feed(withIcFares()), "--route", "R1", "--number", "9", path("9.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("wrote %1: the IC fares").arg(path("9ic.hy3")))) << run.out.toStdString();
    // Three stops give 1 + 2 + 3 = 6 cells, the ticket issued at a stop included. L3, tied to a
    // network, is the one rule not applied.
    EXPECT_TRUE(run.out.contains(QStringLiteral("IC fares (a fare medium of type 2 in fare_media.txt): 6 cells, for "
                                                "NNic.hy3; 1 rules by network or time frame not applied")))
        << run.out.toStdString();
    const QList<FareRecord> ic = records("9ic.hy3");
    ASSERT_EQ(ic.size(), 3);
    EXPECT_EQ(ic[2].StopName, records("9.hy3")[2].StopName);
    // L2 with priority 1 wins over L1 with 0, so the card price of P2 stands here. From B to C, L3
    // has the highest priority of all; were it not passed over, the next line would find 242 and
    // not 204.
    EXPECT_EQ(ic[2].Column(1), 242) << "A to C";
    EXPECT_EQ(ic[2].Column(2), 204) << "B to C";
    EXPECT_EQ(ic[1].Column(1), 204) << "A to B";
    // There is no fourth stop, so the rule for any ride must not fill the columns beyond the
    // tickets issued.
    EXPECT_EQ(ic[2].Column(4), 0);

    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    options.setText(Option::FareFolder, m_dir.path());
    OperationDriver driver{host, state, table, options};
    ASSERT_TRUE(driver.reset({QStringLiteral("9"), QStringLiteral("1")}));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    // Two steps from the first stop to the third, where three tickets are out.
    driver.step(1);
    driver.step(1);
    EXPECT_EQ(host.lcdStops.last().ic, (QList<std::int16_t>{242, 204, 204}));
    // The third ticket is issued at this very stop. Its cash fare is taken from the file, so the
    // test holds to what was imported whatever the feed's rule for that zone gives.
    EXPECT_EQ(host.lcdStops.last().cash, (QList<std::int16_t>{250, 210, records("9.hy3")[2].Column(3)}));
}

// IC fares are an addition: when they are missing or cannot be read, the import succeeds without
// 9ic.hy3. Fares of fare_attributes.txt in dollars, by contrast, refuse it.
TEST_F(GtfsImport, WithoutATransitCardOrWithFaultyIcFaresNoIcFileIsWritten)
{
    struct Case { const char *name; FeedFiles files; const char *note; };
    // The medium keeps the id ic and its prices, but its type is 1 and not 2. The type decides
    // whether it is a transit card, not the id.
    FeedFiles paperOnly = withIcFares();
    paperOnly["fare_media.txt"] = "fare_media_id,fare_media_name,fare_media_type\ncash,現金,0\nic,紙,1\n";
    FeedFiles dollars = withIcFares();
    dollars["fare_products.txt"] = "fare_product_id,fare_media_id,amount,currency\nP1,ic,2.10,USD\n";
    const Case cases[] = {
        {"no Fares v2 at all", smallFeed(), nullptr},
        {"only paper tickets", paperOnly, nullptr},
        {"an IC price not in yen", dollars, "IC fares left out: fare_products.txt line 2: the IC fare P1 is not a whole amount of yen"},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = path(QStringLiteral("out%1/9.hy3").arg(++k));
        QDir().mkpath(QFileInfo(out).path());
        const ToolRun run = tool({"gtfs", "import", feed(c.files, QStringLiteral("feed%1").arg(k)), "--route", "R1",
                                  "--number", "9", out});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(QFileInfo(out).dir().filePath("9ic.hy3")));
        // The first two cases have no text to look for; there the missing file is the whole check.
        if (c.note) {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.note))) << run.out.toStdString();
        }
    }
}

// --- The timetable beside the fare file ---------------------------------------

TEST_F(GtfsImport, TheImportWritesTheFirstTripsTimesAsTheRoutesTimetable)
{
    // Pattern 1 has two trips, leaving at 06:30 and 07:30. The timetable is that of the first,
    // T12o_1.
    const ToolRun run = tool({"gtfs", "import", SampleZip, "--route", "R12_out", "--pattern", "1", "--number", "12",
                              path("12.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("wrote %1: 8 stops timed, 06:30:00 to 06:51:00").arg(path("12tt.csv"))))
        << run.out.toStdString();
    const TimetableResult timetable = TimetableFile::read(path("12tt.csv"));
    ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded) << timetable.message.toStdString();
    ASSERT_EQ(timetable.stops.size(), 8);
    // The stops lie 180 s apart: the first is left at 06:30:00, the eighth at 06:30:00 + 7 * 180 s
    // = 06:51:00, the end told in the summary.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(timetable.stops[k].position, k + 1);
        EXPECT_EQ(timetable.stops[k].departure, 6 * 3600 + 30 * 60 + k * 180) << "stop " << k + 1;
    }
    // The file begins with a comment line saying which route and trip its times come from.
    EXPECT_TRUE(Cp932::decode(read("12tt.csv")).startsWith(QStringLiteral("# 12 みなと駅前→みなと営業所 (R12_out) trip T12o_1")));
}

TEST_F(GtfsImport, TheTimetableTakesThePartsPositionsAndMendsTheFeedsTimes)
{
    FeedFiles files = smallFeed();
    files["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,終点,ZC\nD,車庫,ZC\n";
    // B is timed by its arrival alone and left later; C is not timed; D is
    // reached "before" B is left, as a careless feed may say.
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,08:00:00,A,1\nT1,08:05:00,08:06:00,B,2\nT1,,,C,3\nT1,08:05:30,,D,4\n";
    const QString folder = feed(files);
    // The part begins at B, so B is position 1, C position 2 and D position 3, to match the rows
    // of 3.hy3.
    ASSERT_EQ(tool({"gtfs", "import", folder, "--route", "R1", "--number", "3", "--from", "2", path("3.hy3")}).code, 0);
    const TimetableResult timetable = TimetableFile::read(path("3tt.csv"));
    ASSERT_EQ(timetable.outcome, TimetableOutcome::Loaded) << timetable.message.toStdString();
    const auto at = [](int h, int m, int s) { return h * 3600 + m * 60 + s; };
    // C has no times and is left out, so position 2 is missing while D keeps 3. D is reached at
    // 08:05:30 in the feed but moves up to 08:06:00, when B is left, so that the times do not run
    // back. Its empty departure takes the same time.
    EXPECT_EQ(timetable.stops, (QList<TimetableStop>{{1, at(8, 5, 0), at(8, 6, 0)}, {3, at(8, 6, 0), at(8, 6, 0)}}));

    // A part that the trip times at one stop only gets no timetable, and says so.
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,08:00:00,A,1\nT1,,,B,2\nT1,,,C,3\nT1,08:20:00,08:20:00,D,4\n";
    const QString untimed = feed(files, QStringLiteral("untimed"));
    // --to 3 leaves out D, the second of the two stops with times, so A alone is timed in the
    // part. The fare file is still written and the run succeeds; only 4tt.csv is missing.
    const ToolRun run = tool({"gtfs", "import", untimed, "--route", "R1", "--number", "4", "--to", "3", path("4.hy3")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("no timetable: the first trip times fewer than two stops of the part")))
        << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(path("4tt.csv")));
}

} // namespace

