// The feed's readings reach the reading table beside the import, and from
// there every route of the folder, also one made by hand.
#include "TestFeed.h"
#include "tests/OpenJTalkReading.h"
#include "tests/QtPrinters.h"
#include "tests/sound/FakeSpeechEngine.h"
#include "tests/sound/RecordingTapeHost.h"

#include "platform/Cp932.h"
#include "settings/OptionValues.h"
#include "sound/ReadingsFile.h"
#include "sound/mdlM_Tape.h"
#include "tools/hy3tool/Hy3Tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

// Runs the command line tool inside the test on files of a temporary folder, so that one test can
// import a route, look at the reading table left beside it and then speak a route from the same
// folder. Each test starts with an empty folder.
class GtfsReadings : public testing::Test
{
protected:
    // A new tool for each call, so out and err hold what the latest command said and nothing of
    // the ones before.
    int tool(const QStringList &arguments)
    {
        Hy3Tool hy3tool;
        const int code = hy3tool.run(arguments);
        out = QString::fromUtf8(hy3tool.out);
        err = QString::fromUtf8(hy3tool.err);
        return code;
    }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty bytes, so a missing table and an empty one look
    // the same to table().
    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Parsed from the disk at each call, so a test sees what the import wrote.
    QList<ReadingTable::Row> table() const { return ReadingsFile::parse(read("readings.csv")).table.rows(); }

    // The extra options go in before the output path, which stays the last argument.
    int importRoute12(const QStringList &more = {})
    {
        return tool(QStringList{"gtfs", "import", SampleZip, "--route", "R12_out", "--number", "12"} + more +
                    QStringList{path("12.hy3")});
    }

    // A route of the folder on the tape, spoken by a fake voice with the
    // folder's readings.
    struct SpokenTape
    {
        // Members are made in the order they are declared: host and options exist before the tape
        // takes them, and engine has its null before the tape's factory can set it.
        RecordingTapeHost host;
        OptionValues options;
        // Only watches the engine, which is owned through the pointer the factory hands over. Null
        // until the factory has run.
        FakeSpeechEngine *engine = nullptr;
        // The factory captures this, so a SpokenTape must stay at its address; loadTape therefore
        // makes it on the heap and returns the pointer.
        mdlM_Tape tape{host, options, [this] {
                           auto made = std::make_unique<FakeSpeechEngine>();
                           engine = made.get();
                           return std::unique_ptr<SpeechEngine>(std::move(made));
                       }};
    };
    // Makes the voice first, then loads the route's announcements and last the folder's readings.
    // The voice records the texts it is given, so a test can compare them after stepping the tape.
    std::unique_ptr<SpokenTape> loadTape(const QString &route) const
    {
        auto played = std::make_unique<SpokenTape>();
        played->tape.CreateSpeech();
        const QString folder = m_dir.path() + u'/';
        played->tape.LoadTape(folder, route);
        played->tape.LoadReadings(ReadingsFile::folderFor(folder, folder));
        return played;
    }

    QTemporaryDir m_dir;
    QString out;
    QString err;
};

TEST_F(GtfsReadings, TheImportAddsTheFeedsReadingsAndSaysHowMany)
{
    ASSERT_EQ(importRoute12(), Hy3Tool::Success) << err.toStdString();
    const QList<ReadingTable::Row> rows = table();
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.at(1), (ReadingTable::Row{"市役所前", "しやくしょまえ"}));
    // The name keeps the half-width kana of the feed; only the reading is in hiragana.
    EXPECT_EQ(rows.at(6), (ReadingTable::Row{"ﾐﾅﾄ団地", "みなとだんち"}));
    EXPECT_TRUE(out.contains(QStringLiteral("wrote %1: 8 readings added").arg(path("readings.csv")))) << out.toStdString();

    // Imported again: nothing new, the file untouched.
    const QByteArray before = read("readings.csv");
    ASSERT_EQ(importRoute12(), Hy3Tool::Success);
    EXPECT_TRUE(out.contains(QStringLiteral("%1: 0 readings added").arg(path("readings.csv")))) << out.toStdString();
    // Compared byte for byte, so a rewrite that merely reordered or reformatted the rows would
    // show.
    EXPECT_EQ(read("readings.csv"), before);
}

TEST_F(GtfsReadings, RowsTheUserWroteStayUnlessReplaced)
{
    // The first row differs from the feed's reading by a blank, and 母恋 is no name of the route. Of
    // the feed's eight readings seven are new and one is kept, which makes 2 + 7 = 9 rows.
    const QByteArray mine = Cp932::encode(QStringLiteral("# 自分で直した読み\r\n市役所前,しやくしょ まえ\r\n母恋,ぼこい\r\n"));
    write("readings.csv", mine);
    ASSERT_EQ(importRoute12(), Hy3Tool::Success) << err.toStdString();
    EXPECT_TRUE(read("readings.csv").startsWith(mine)) << "comments and rows as they were";
    EXPECT_EQ(table().at(0), (ReadingTable::Row{"市役所前", "しやくしょ まえ"}));
    EXPECT_EQ(table().size(), 9);
    EXPECT_TRUE(out.contains(QStringLiteral("7 readings added, 1 kept as the file has them (--replace-readings"))) << out.toStdString();

    // The seven rows added before are there already, so nothing is added; the one row that differs
    // is changed in its place at the top, and the row for 母恋 is left alone.
    ASSERT_EQ(importRoute12({"--replace-readings"}), Hy3Tool::Success) << err.toStdString();
    EXPECT_EQ(table().at(0), (ReadingTable::Row{"市役所前", "しやくしょまえ"}));
    EXPECT_EQ(table().at(1), (ReadingTable::Row{"母恋", "ぼこい"}));
    EXPECT_TRUE(read("readings.csv").startsWith(Cp932::encode(QStringLiteral("# 自分で直した読み\r\n"))));
    EXPECT_TRUE(out.contains(QStringLiteral("0 readings added, 1 replaced"))) << out.toStdString();
}

TEST_F(GtfsReadings, ATableThatIsNoFileStopsTheImportWithAFileError)
{
    // A folder of that name stands where the table should be. The import has to notice it before
    // it writes the fare file, or a route without its readings would be left behind.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("readings.csv")));
    EXPECT_EQ(importRoute12(), Hy3Tool::FileError);
    EXPECT_TRUE(err.contains(QStringLiteral("readings.csv: not a regular file"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(path("12.hy3"))) << "nothing is written";
    EXPECT_FALSE(QFile::exists(path("12tp.csv")));
}

// A route made by hand (encode, tape) from names an import brought readings
// for is spoken with those readings; its announcement file names the stops
// as written.
TEST_F(GtfsReadings, AHandMadeRouteIsSpokenWithTheImportsReadings)
{
    ASSERT_EQ(importRoute12(), Hy3Tool::Success) << err.toStdString();
    QByteArray csv = "StopName,TicketNumber,Column1\n";
    for (const char *name : {"東公園", "港町二丁目", "市役所前"})
        csv += QByteArray(name) + ",0,0\n";
    write("50.csv", csv);
    ASSERT_EQ(tool({"encode", path("50.csv"), path("50.hy3")}), Hy3Tool::Success) << err.toStdString();
    ASSERT_EQ(tool({"tape", path("50.hy3"), path("50tp.csv")}), Hy3Tool::Success) << err.toStdString();
    const QString tapeText = Cp932::decode(read("50tp.csv"));
    // The announcement file keeps the written name; a reading takes its place only when the text
    // goes to the voice.
    EXPECT_TRUE(tapeText.contains(QStringLiteral("港町二丁目"))) << tapeText.toStdString();

    const std::unique_ptr<SpokenTape> played = loadTape(QStringLiteral("50"));
    mdlM_Tape &tape = played->tape;
    const FakeSpeechEngine *engine = played->engine;
    ASSERT_EQ(tape.TapeCount(), 3);
    for (int i = 0; i < 3; ++i)
        tape.TapeNext();
    ASSERT_EQ(engine->spoken.size(), 3);
    // The first announcement names the terminus, which is 市役所前, so its reading is already needed
    // there. The table's hiragana しやくしょまえ reaches the voice as katakana.
    EXPECT_TRUE(engine->spoken.at(0).contains(QStringLiteral("シヤクショマエ"))) << engine->spoken.at(0).toStdString();
    EXPECT_EQ(engine->spoken.at(1), QStringLiteral("次は、ミナトマチニチョウメです。"));
    // The last stop's wording is the starter's own; the name in it is read.
    EXPECT_TRUE(engine->spoken.at(2).endsWith(QStringLiteral("、シヤクショマエです。"))) << engine->spoken.at(2).toStdString();
    for (const QString &spoken : engine->spoken)
        EXPECT_FALSE(spoken.contains(QStringLiteral("市役所前")) || spoken.contains(QStringLiteral("港町二丁目")));
    // TapeEntries counts from 1, so entry 2 is the text behind spoken.at(1).
    EXPECT_EQ(tape.TapeEntries(2).AnnounceText, QStringLiteral("次は、港町二丁目です。"));
}

// Names of a real network that Open JTalk read right from their kanji and
// wrong from the feed's hiragana (the は of おはしない taken for the
// particle): imported, they are spoken as the feed reads them, by the real
// Open JTalk, and the check of the imported route lists nothing.
TEST_F(GtfsReadings, TheImportedNamesAreSpokenAsTheFeedReadsThem)
{
    // The fake voice only records texts; how they sound is asked of the real Open JTalk, without
    // which the expected values below cannot be had.
    if (!OpenJTalkInstall::system().isComplete())
        GTEST_SKIP() << "Open JTalk is not installed";
    FeedFiles files;
    files["stops.txt"] = "stop_id,stop_name,zone_id\nA,駅前,Z1\nB,小橋内,Z1\nC,小橋内1丁目,Z1\nD,ケアーハウス前,Z1\n";
    files["routes.txt"] = "route_id,route_short_name,route_long_name\nR1,1,駅前→ケアーハウス前\n";
    files["trips.txt"] = "route_id,service_id,trip_id\nR1,daily,T1\n";
    files["stop_times.txt"] = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                              "T1,08:00:00,08:00:00,A,1\nT1,08:03:00,08:03:00,B,2\nT1,08:05:00,08:05:00,C,3\n"
                              "T1,08:08:00,08:08:00,D,4\n";
    files["fare_attributes.txt"] = "fare_id,price,currency_type,payment_method,transfers\nF1,200,JPY,0,0\n";
    files["fare_rules.txt"] = "fare_id,route_id,origin_id,destination_id\nF1,R1,Z1,Z1\n";
    files["translations.txt"] = "trans_id,lang,translation\n駅前,ja-Hrkt,えきまえ\n小橋内,ja-Hrkt,おはしない\n"
                                "小橋内1丁目,ja-Hrkt,おはしないいっちょうめ\nケアーハウス前,ja-Hrkt,けあーはうすまえ\n";
    const QString feed = m_dir.filePath(QStringLiteral("feed"));
    ASSERT_TRUE(writeFeedFolder(feed, files));
    ASSERT_EQ(tool({"gtfs", "import", feed, "--route", "R1", "--number", "1", path("1.hy3")}), Hy3Tool::Success)
        << err.toStdString();
    EXPECT_TRUE(table().contains(ReadingTable::Row{"小橋内", "おはしない"})) << "the table keeps what the feed says";

    const std::unique_ptr<SpokenTape> played = loadTape(QStringLiteral("1"));
    mdlM_Tape &tape = played->tape;
    const FakeSpeechEngine *engine = played->engine;
    ASSERT_EQ(tape.TapeCount(), 4);
    EXPECT_EQ(tape.TapeEntries(2).AnnounceText, QStringLiteral("次は、小橋内です。")) << "the file names the stop";
    for (int i = 0; i < 4; ++i)
        tape.TapeNext();
    ASSERT_EQ(engine->spoken.size(), 4);
    // The greeting at 0 is left out; the three texts that follow name the stops with readings to
    // prove.
    const QStringList heard{openJTalkReading(engine->spoken.at(1)), openJTalkReading(engine->spoken.at(2)),
                            openJTalkReading(engine->spoken.at(3))};
    // The は of 次は is sounded ワ, as the particle is, while the は inside おはしない stays ハ: both have to
    // come out right in one sentence.
    EXPECT_EQ(heard, (QStringList{"ツギワ、オハシナイデス、", "ツギワ、オハシナイイッチョウメデス、",
                                  "ツギワ、シューテン、ケアーハウスマエデス、"}));
    // Alone, as a name tried in the voice settings is.
    EXPECT_EQ(openJTalkReading(tape.readings().spoken(QStringLiteral("ケアーハウス前"))), QStringLiteral("ケアーハウスマエ"));

    // Success is the exit code of a check that found no name to list.
    EXPECT_EQ(tool({"readings", "check", path("1.hy3")}), Hy3Tool::Success) << out.toStdString();
}

} // namespace
