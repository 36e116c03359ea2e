/*
 * Runs bytes and files through TapeFile and checks the outcome together with the table of entries
 * it leaves. A case table goes through parse, failures included, since a failed parse still hands
 * back what it read. Real files, a FIFO, a folder and a device go through read, and a list of
 * entries makes the round trip from encode to parse. Japanese literals are UTF-8 here and are
 * encoded to code page 932 before they are parsed.
 */
#include "sound/TapeFile.h"

#include "platform/Cp932.h"
#include "tests/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

inline void PrintTo(const TapeEntry &e, std::ostream *os)
{
    *os << '{' << e.AnnounceText.toStdString() << ',' << e.StepFlag << ',' << e.SoundFlag << '}';
}

struct ReadCase
{
    const char *name;
    QByteArray bytes;
    TapeFileOutcome outcome;
    int lineCount;
    // Counts an entry that failed part way too: in NonNumberFlagFails the bad second entry makes
    // this 2 of 3 lines.
    int entriesRead;
    QList<TapeEntry> entries; // the whole table, lineCount long
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray sjis(const char *utf8)
{
    return Cp932::encode(QString::fromUtf8(utf8));
}

TapeEntry entry(const char *text, std::int16_t step, std::int16_t sound)
{
    return {QString::fromUtf8(text), step, sound};
}

class TapeFileReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(TapeFileReadTest, ReadsAsTheRulesSay)
{
    const ReadCase &c = GetParam();
    const TapeFileResult result = TapeFile::parse(c.bytes);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.lineCount(), c.lineCount);
    EXPECT_EQ(result.entriesRead, c.entriesRead);
    EXPECT_EQ(result.entries, c.entries);
    // Holds for each case in the table, failed and empty ones included.
    EXPECT_TRUE(result.replacesEntries());
}

// Fills the places the parser never reached, as the table is as long as the line count even after
// a failure.
const TapeEntry kEmpty{};

// Fields are taken in threes across line ends, while the lines only set the table's length.
// ShortLineShiftsTheEntriesAfterIt has 甲,0 and then 1,乙,0,0, which read as 甲,0,1 and 乙,0,0. Six
// fields on one line fail because the second entry has no place. In 一,0,0 followed by 二,1 the
// fields run out early, so 二 keeps its step flag 1 and its sound flag stays 0.
INSTANTIATE_TEST_SUITE_P(
    Files, TapeFileReadTest,
    testing::Values(
        ReadCase{"QuotedTextKeepsItsCommas", sjis("\"次は,市役所前,です\",1,2\r\n"), TapeFileOutcome::Loaded, 1, 1,
                 {entry("次は,市役所前,です", 1, 2)}},
        ReadCase{"LeadingBlanksAreSkippedInsideQuotesKept", sjis("   駅前です,0,1\r\n \t\"  引用 \",1,0\r\n"),
                 TapeFileOutcome::Loaded, 2, 2, {entry("駅前です", 0, 1), entry("  引用 ", 1, 0)}},
        ReadCase{"CrLfAndLfBothEndLines", sjis("一,0,0\r\n二,1,1\n三,0,3\r\n"), TapeFileOutcome::Loaded, 3, 3,
                 {entry("一", 0, 0), entry("二", 1, 1), entry("三", 0, 3)}},
        ReadCase{"LastLineWithoutItsEndCounts", sjis("一,0,0\r\n二,1,2"), TapeFileOutcome::Loaded, 2, 2,
                 {entry("一", 0, 0), entry("二", 1, 2)}},
        ReadCase{"ShortLineShiftsTheEntriesAfterIt", sjis("甲,0\r\n1,乙,0,0\r\n"), TapeFileOutcome::Loaded, 2, 2,
                 {entry("甲", 0, 1), entry("乙", 0, 0)}},
        ReadCase{"NonNumberFlagFails", sjis("一,0,0\r\n二,x,0\r\n三,0,0\r\n"), TapeFileOutcome::BadNumber, 3, 2,
                 {entry("一", 0, 0), entry("二", 0, 0), kEmpty}},
        ReadCase{"FlagBeyondSixteenBitsFails", sjis("一,40000,0\r\n"), TapeFileOutcome::BadNumber, 1, 1,
                 {entry("一", 0, 0)}},
        ReadCase{"MoreEntriesThanLinesFails", sjis("一,0,0,二,1,1\r\n"), TapeFileOutcome::TooManyEntries, 1, 1,
                 {entry("一", 0, 0)}},
        ReadCase{"FieldsEndingInsideAnEntryFail", sjis("一,0,0\r\n二,1\r\n"), TapeFileOutcome::EndInsideEntry, 2, 2,
                 {entry("一", 0, 0), entry("二", 1, 0)}},
        ReadCase{"EmptyFileFails", QByteArray(), TapeFileOutcome::Empty, 0, 0, {}},
        ReadCase{"OnlyBlankLinesIsEmpty", QByteArray("\r\n  \r\n\n"), TapeFileOutcome::Empty, 0, 0, {}},
        ReadCase{"BlankLinesAreNeitherCountedNorRead", sjis("一,0,0\r\n\r\n二,0,0\r\n \r\n"), TapeFileOutcome::Loaded,
                 2, 2, {entry("一", 0, 0), entry("二", 0, 0)}},
        ReadCase{"BlanksAroundFlagsAndSigns", sjis("一, 1 ,-3\r\n二,+2,\t0\r\n"), TapeFileOutcome::Loaded, 2, 2,
                 {entry("一", 1, -3), entry("二", 2, 0)}},
        ReadCase{"EmptyFlagsReadAsZero", sjis("一,,\r\n"), TapeFileOutcome::Loaded, 1, 1, {entry("一", 0, 0)}},
        ReadCase{"TextAfterTheClosingQuoteIsDropped", sjis("\"一\"余り,1,2\r\n"), TapeFileOutcome::Loaded, 1, 1,
                 {entry("一", 1, 2)}},
        // 次 is 8E 9F and は 82 CD in code page 932.
        ReadCase{"TextIsCodePage932", QByteArray("\x8e\x9f\x82\xcd,0,1\r\n"), TapeFileOutcome::Loaded, 1, 1,
                 {entry("次は", 0, 1)}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

class TapeFileOnDiskTest : public testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

TEST_F(TapeFileOnDiskTest, ReadsARegularFile)
{
    QFile file(path("12tp.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sjis("一,0,0\r\n二,1,1\r\n"));
    // Closing flushes QFile's buffer, so the read by path below finds both lines.
    file.close();
    const TapeFileResult result = TapeFile::read(path("12tp.csv"));
    EXPECT_EQ(result.outcome, TapeFileOutcome::Loaded);
    EXPECT_EQ(result.entries, (QList<TapeEntry>{entry("一", 0, 0), entry("二", 1, 1)}));
}

TEST_F(TapeFileOnDiskTest, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile big(path("big"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte past the limit, so this regular file can be refused only for its size.
    ASSERT_TRUE(big.resize(TapeFile::MaxBytes + 1));
    big.close();
    // Opening the FIFO for reading would wait for a writer for ever.
    for (const QString &name : {path("missing"), path("fifo"), path("folder"), path("big"), QStringLiteral("/dev/zero")})
        EXPECT_EQ(TapeFile::read(name).outcome, TapeFileOutcome::NotRead) << name.toStdString();
}

TEST(TapeFileWriteTest, EncodedEntriesReadBackAsTheyWere)
{
    // The comma in the second text and the leading blanks in the third survive only inside quotes;
    // 32767 is the largest value a 16-bit flag can hold.
    const QList<TapeEntry> entries{entry("ご乗車ありがとうございます。", 0, 0), entry("次は,駅前です。", 1, 2),
                                   entry("  空白から", -1, 32767)};
    const QByteArray bytes = TapeFile::encode(entries);
    // This text has no comma, yet it is written in quotes.
    EXPECT_TRUE(bytes.startsWith(sjis("\"ご乗車ありがとうございます。\",0,0\r\n")));
    const TapeFileResult back = TapeFile::parse(bytes);
    EXPECT_EQ(back.outcome, TapeFileOutcome::Loaded);
    EXPECT_EQ(back.entries, entries);
}

TEST(TapeFileWriteTest, HoldsOnlyWhatReadsBack)
{
    EXPECT_TRUE(TapeFile::canHold(QStringLiteral("次は、市役所前です。")));
    // A quote inside the text would end it early when read back, and Hangul has no code in code
    // page 932.
    EXPECT_FALSE(TapeFile::canHold(QStringLiteral("引用\"符")));
    EXPECT_FALSE(TapeFile::canHold(QStringLiteral("二\n行")));
    EXPECT_FALSE(TapeFile::canHold(QStringLiteral("한국어")));
}

} // namespace
