// The feed's names of stops in other languages reach names.csv beside the
// import, and from there the colour LCD board.
#include "TestFeed.h"
#include "tests/QtPrinters.h"
#include "tests/operation/RecordingHost.h"

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsLoader.h"
#include "operation/OperationDriver.h"
#include "operation/StopTranslations.h"
#include "settings/OptionValues.h"
#include "tools/hy3tool/Hy3Tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Names = StopTranslations::Names;

// GTFS_TEST_DATA has to be a string literal, because it is joined to the path when compiling. The
// folder serves the tests that swap one file of the feed in memory; the zip is what the import
// command is given.
const QString SampleFolder = QStringLiteral(GTFS_TEST_DATA "/minato");
const QString SampleZip = QStringLiteral(GTFS_TEST_DATA "/minato.zip");

// The sample feed with translations.txt of a test's own.
GtfsIndex indexWithTranslations(const QByteArray &translations)
{
    QHash<QString, QByteArray> files;
    for (const QString &name : QDir(SampleFolder).entryList(QDir::Files)) {
        QFile file(SampleFolder + u'/' + name);
        file.open(QIODevice::ReadOnly);
        files.insert(name, file.readAll());
    }
    // Must follow the loop: inserting under a key already present replaces its value, so a
    // translations.txt read from the folder gives way to the test's own.
    files.insert(QStringLiteral("translations.txt"), translations);
    GtfsFeed feed;
    feed.openFiles(files);
    GtfsIndex index;
    GtfsLoader::Options options;
    options.readings = true;
    GtfsLoader::load(feed, options, index);
    return index;
}

// Finds the stop's position by its id, since the index gives names by position. An unknown id is
// recorded as a failure and returns empty names, so a case that expects no names still fails on a
// mistyped stop.
Names namesOf(const GtfsIndex &index, const char *stopId)
{
    for (qsizetype s = 0; s < index.stops.size(); ++s)
        if (index.stops[s].id == stopId)
            return index.names(int(s));
    ADD_FAILURE() << "no stop " << stopId;
    return {};
}

} // namespace

TEST(GtfsNames, TranslationsInEitherLayoutAndAnyCaseOfTagGiveTheNames)
{
    // The four texts of Names stand in the order English, Simplified Chinese, Traditional Chinese,
    // Korean; an empty one means the feed gave none.
    struct Case { const char *name; const char *translations; const char *stop; Names names; };
    // A row finds its stop by field_value (the Japanese name) or by record_id. In the third case
    // pole 0002_01 has only a Korean row of its own, so its English comes from the row of 0002,
    // and both Chinese texts stay empty. In the fourth, the last row fits in table, field and
    // language, but its text is only spaces and counts as none.
    const Case cases[] = {
        {"by the name, each language",
         "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
         "stops,stop_name,en,City Hall,,,市役所前\nstops,stop_name,zh-Hans,市政府前,,,市役所前\n"
         "stops,stop_name,zh-Hant,市政府前站,,,市役所前\nstops,stop_name,ko,시청 앞,,,市役所前\n",
         "0002_01", {"City Hall", "市政府前", "市政府前站", "시청 앞"}},
        {"tags in any case and with regions",
         "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
         "stops,stop_name,EN-us,City Hall,,,市役所前\nstops,stop_name,zh-TW,市政府前站,,,市役所前\n"
         "stops,stop_name,ZH-CN,市政府前,,,市役所前\nstops,stop_name,Ko-KR,시청 앞,,,市役所前\n",
         "0002_01", {"City Hall", "市政府前", "市政府前站", "시청 앞"}},
        {"a pole's own by its id, and its station's for the rest",
         "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
         "stops,stop_name,en,City Hall,0002,,\nstops,stop_name,ko,시청 앞 1,0002_01,,\n",
         "0002_01", {"City Hall", "", "", "시청 앞 1"}},
        {"other languages, other tables and empty texts pass",
         "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
         "stops,stop_name,fr,Mairie,,,市役所前\nstops,stop_desc,en,Desc,,,市役所前\n"
         "routes,route_long_name,en,Line,,,市役所前\nstops,stop_name,en,  ,,,市役所前\n",
         "0002_01", {}},
        {"the older layout",
         "trans_id,lang,translation\n市役所前,en,City Hall\n市役所前,ja-Hrkt,しやくしょまえ\n市役所前,ko,시청 앞\n",
         "0002_01", {"City Hall", "", "", "시청 앞"}},
    };
    // EXPECT rather than ASSERT, so one failing case does not hide those after it; the case's name
    // is printed to tell them apart.
    for (const Case &c : cases)
        EXPECT_EQ(namesOf(indexWithTranslations(c.translations), c.stop), c.names) << c.name;
}

class GtfsNamesImport : public testing::Test
{
protected:
    // Each call runs a new tool and overwrites out and err, so they hold the last run only.
    // Nothing in the arguments mentions names.csv: it appears in the folder of the 12.hy3 asked
    // for.
    int importRoute12()
    {
        Hy3Tool hy3tool;
        const int code = hy3tool.run({"gtfs", "import", SampleZip, "--route", "R12_out", "--number", "12",
                                      m_dir.filePath("12.hy3")});
        out = QString::fromUtf8(hy3tool.out);
        err = QString::fromUtf8(hy3tool.err);
        return code;
    }
    // A file that cannot be opened gives the same empty bytes as an empty one.
    QByteArray names() const
    {
        QFile file(m_dir.filePath("names.csv"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // New for each test and removed with it, so no test sees files left by another.
    QTemporaryDir m_dir;
    QString out, err;
};

// The sample feed names most stops in English and route 12's in Chinese and
// Korean too: the import writes them, and the LCD board of the route shows them.
TEST_F(GtfsNamesImport, TheImportWritesNamesCsvAndTheLcdBoardShowsThem)
{
    ASSERT_EQ(importRoute12(), Hy3Tool::Success) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("names.csv: 8 names in other languages added"))) << out.toStdString();
    const StopTranslations::Result read = StopTranslations::parse(names());
    ASSERT_EQ(read.outcome, StopTranslations::Outcome::Read);
    EXPECT_TRUE(read.badLines.isEmpty());
    // Both Chinese texts are the same for this stop, so the board check further down cannot tell
    // which of the two is shown.
    EXPECT_EQ(read.names.of(QStringLiteral("市役所前")),
              (Names{"City Hall", "市政府前", "市政府前", "시청 앞"}));
    EXPECT_EQ(read.names.of(QStringLiteral("みなと駅前")).english, QStringLiteral("Minato Station"));

    RecordingHost host;
    OperationState state;
    FareTable table;
    OptionValues options;
    // The folder just imported into, where the driver finds the route and names.csv together.
    options.setText(Option::FareFolder, m_dir.path());
    OperationDriver driver{host, state, table, options};
    ASSERT_TRUE(driver.reset({QStringLiteral("12"), QStringLiteral("1")})) << host.messages.join(u'|').toStdString();
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(u'|').toStdString();
    // The board takes three languages where names.csv has four columns: a single Chinese text
    // stands between English and Korean.
    EXPECT_EQ(host.lcdStops.last().languages, (QStringList{"Minato Station", "港站前", "미나토역 앞"}));
    driver.step(1);
    EXPECT_EQ(host.lcdStops.last().name, QStringLiteral("市役所前"));
    EXPECT_EQ(host.lcdStops.last().languages, (QStringList{"City Hall", "市政府前", "시청 앞"}));

    // Imported again, the names written (and any a user changed) stay.
    QFile file(m_dir.filePath("names.csv"));
    // Append keeps the rows of the first import, so 市役所前 now has a second row with another English
    // name.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("市役所前,Town Hall,,,\n");
    // Closing flushes the row to disk; names() reads through another QFile and could miss it
    // otherwise.
    file.close();
    const QByteArray before = names();
    ASSERT_EQ(importRoute12(), Hy3Tool::Success) << err.toStdString();
    EXPECT_EQ(names(), before);
    // Only 1 is counted as kept, though the first import added 8: names already in the file are
    // not all counted.
    EXPECT_TRUE(out.contains(QStringLiteral("0 names in other languages added, 1 kept"))) << out.toStdString();
}

TEST_F(GtfsNamesImport, ANamesFileThatCannotBeReadStopsTheImportWithNothingWritten)
{
    QFile file(m_dir.filePath("names.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0x96 can only continue a UTF-8 character, never begin one, so decoding fails at the first
    // byte.
    file.write("\x96\x7B\x92\xAC,Hommachi\n"); // Shift_JIS, not UTF-8
    file.close();
    EXPECT_EQ(importRoute12(), Hy3Tool::FileError);
    EXPECT_TRUE(err.contains(QStringLiteral("names.csv"))) << err.toStdString();
    // The folder began empty, so a 12.hy3 here could only come from this import.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("12.hy3")));
}
