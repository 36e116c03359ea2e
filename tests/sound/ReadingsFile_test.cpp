/*
 * Checks the readings file from bytes to table and back. Parsing is tested on CP932 bytes in
 * memory, reading on real files in a temporary folder, and updating by comparing the exact bytes
 * produced. The update tests hold the main promise: comments, order and rows not concerned come
 * through unchanged, and a row that would not read back the same is refused.
 */
#include "sound/ReadingsFile.h"

#include "platform/Cp932.h"
#include "tests/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The sources are UTF-8 but the file format is CP932, so both input and expected bytes go through
// this.
QByteArray sjis(const char *utf8)
{
    return Cp932::encode(QString::fromUtf8(utf8));
}

// Drops the outcome and the bad line numbers; use parse itself where those matter.
QList<ReadingTable::Row> rowsOf(const QByteArray &bytes)
{
    return ReadingsFile::parse(bytes).table.rows();
}

ReadingTable::Row row(const char *name, const char *reading)
{
    return {QString::fromUtf8(name), QString::fromUtf8(reading)};
}

TEST(ReadingsFileTest, ReadsRowsCommentsAndBlankLines)
{
    // Covers CRLF and bare LF endings, spaces around fields, an ignored third field, an indented
    // comment and a last line without an ending.
    const ReadingsFileResult result = ReadingsFile::parse(sjis("# 読み方の表\r\n"
                                                               "\r\n"
                                                               "港南町,こうなんちょう\r\n"
                                                               "  母恋 , ぼこい ,メモ\n"
                                                               "   # 字下げした注釈\r\n"
                                                               "読みだけ\r\n"
                                                               ",なまえなし\r\n"
                                                               "御崎,みさき"));
    EXPECT_EQ(result.outcome, ReadingsFileOutcome::Read);
    EXPECT_EQ(result.table.rows(), (QList<ReadingTable::Row>{row("港南町", "こうなんちょう"), row("母恋", "ぼこい"),
                                                             row("御崎", "みさき")}));
    EXPECT_EQ(result.badLines, (QList<int>{6, 7}));
}

TEST(ReadingsFileTest, ALaterRowWins)
{
    // The later reading takes the place of the earlier one, so 東町 stays ahead of 港町.
    EXPECT_EQ(rowsOf(sjis("東町,あずままち\r\n港町,みなとまち\r\n東町,ひがしまち\r\n")),
              (QList<ReadingTable::Row>{row("東町", "ひがしまち"), row("港町", "みなとまち")}));
}

TEST(ReadingsFileTest, AnEmptyReadingIsARow)
{
    // The comma makes it a row; an empty reading is a valid value, unlike an empty name.
    EXPECT_EQ(rowsOf(sjis("市役所前,\r\n")), QList<ReadingTable::Row>{row("市役所前", "")});
}

TEST(ReadingsFileTest, TheTableIsLookedForBesideTheAnnouncements)
{
    // The first folder wins when it is given, the second stands in for it, and with neither the
    // file name is left bare.
    EXPECT_EQ(ReadingsFile::folderFor(QStringLiteral("/bus/tp/"), QStringLiteral("/bus/hy3/")), QStringLiteral("/bus/tp/"));
    EXPECT_EQ(ReadingsFile::folderFor(QString(), QStringLiteral("/bus/hy3/")), QStringLiteral("/bus/hy3/"));
    EXPECT_EQ(ReadingsFile::fileName(ReadingsFile::folderFor(QString(), QString())), QStringLiteral("readings.csv"));
}

class ReadingsFileOnDiskTest : public testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // A new folder for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ReadingsFileOnDiskTest, AMissingFileIsNoReadingsAndNoFault)
{
    const ReadingsFileResult result = ReadingsFile::read(path("readings.csv"));
    EXPECT_EQ(result.outcome, ReadingsFileOutcome::Missing);
    EXPECT_TRUE(result.table.isEmpty());
}

TEST_F(ReadingsFileOnDiskTest, ReadsARegularFileAndThroughALink)
{
    QFile file(path("readings.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sjis("港南町,こうなんちょう\r\n"));
    file.close();
    ASSERT_TRUE(QFile::link(path("readings.csv"), path("link.csv")));
    for (const char *name : {"readings.csv", "link.csv"}) {
        const ReadingsFileResult result = ReadingsFile::read(path(name));
        EXPECT_EQ(result.outcome, ReadingsFileOutcome::Read) << name;
        EXPECT_EQ(result.table.rows(), QList<ReadingTable::Row>{row("港南町", "こうなんちょう")}) << name;
    }
}

TEST_F(ReadingsFileOnDiskTest, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile big(path("big"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(big.resize(ReadingsFile::MaxBytes + 1));
    big.close();
    // Opening the FIFO for reading would wait for a writer for ever.
    for (const QString &name : {path("fifo"), path("folder"), path("big"), QStringLiteral("/dev/zero")}) {
        const ReadingsFileResult result = ReadingsFile::read(name);
        EXPECT_EQ(result.outcome, ReadingsFileOutcome::NotRead) << name.toStdString();
        EXPECT_TRUE(result.table.isEmpty()) << name.toStdString();
    }
}

TEST(ReadingsFileUpdateTest, AppendsNewNamesAndKeepsWhatTheFileHeld)
{
    // The last row has no line ending on purpose: the update has to supply one before appending,
    // or 母恋 would run on from みなとまち.
    const QByteArray before = sjis("# 手で書いた読み\r\n東町,ひがしまち\r\n港町,みなとまち");
    const ReadingsUpdate update = ReadingsFile::update(
        before, {row("東町", "あずままち"), row("港町", "みなとまち"), row("母恋", "ぼこい"), row("御崎", "みさき"),
                 row("母恋", "ぼこい")},
        false);
    EXPECT_EQ(update.bytes, before + sjis("\r\n母恋,ぼこい\r\n御崎,みさき\r\n"));
    // 母恋 is given twice but written and counted once.
    EXPECT_EQ(update.added, 2);
    // Only 東町 counts as kept, its reading in the file differing from the one given; 港町 already
    // agrees and counts nowhere.
    EXPECT_EQ(update.kept, 1);
    EXPECT_EQ(update.replaced, 0);
    EXPECT_EQ(rowsOf(update.bytes).at(0), row("東町", "ひがしまち"));
}

TEST(ReadingsFileUpdateTest, ReplacingRewritesTheRowsOfThatNameOnly)
{
    const QByteArray before = sjis("# 注釈\r\n東町,ひがしまち\r\n港町,みなとまち\r\n東町,ひがしちょう\r\n");
    const ReadingsUpdate update = ReadingsFile::update(before, {row("東町", "あずままち"), row("母恋", "ぼこい")}, true);
    // Both rows of 東町 are rewritten where they stand, as the later one would otherwise still win
    // on reading.
    EXPECT_EQ(update.bytes, sjis("# 注釈\r\n東町,あずままち\r\n港町,みなとまち\r\n東町,あずままち\r\n母恋,ぼこい\r\n"));
    EXPECT_EQ(update.added, 1);
    // Counts names, not lines: two lines changed for one name.
    EXPECT_EQ(update.replaced, 1);
    EXPECT_EQ(update.kept, 0);
}

TEST(ReadingsFileUpdateTest, RowsTheFileCannotCarryAreRefusedAndTheRestReadBack)
{
    // Only the first row fits. The others fail on a comma in the name, a leading # that makes a
    // comment, a line break, a character CP932 lacks, a leading space that parsing trims, and a
    // comma in the reading.
    const QList<ReadingTable::Row> given{row("港南町", "こうなんちょう"), row("A,B", "えーびー"), row("#町", "しゃーぷまち"),
                                         row("東町", "ひがし\nまち"), row("𠮷野", "よしの"), row(" 西町", "にしまち"),
                                         row("北町", "きた,まち")};
    const ReadingsUpdate update = ReadingsFile::update({}, given, false);
    EXPECT_EQ(update.refused, 6);
    EXPECT_EQ(update.added, 1);
    EXPECT_EQ(update.bytes, sjis("港南町,こうなんちょう\r\n"));
    // canHold must agree with a real round trip: true exactly when the encoded row parses back to
    // that one row.
    for (const ReadingTable::Row &r : given)
        EXPECT_EQ(ReadingsFile::canHold(r.name, r.reading), rowsOf(ReadingsFile::encodeRow(r)) == QList{r})
            << r.name.toStdString();
}

} // namespace
