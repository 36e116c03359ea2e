/*
 * Builds fare files in memory, some whole, some cut, lengthened or given another record count, and
 * checks what FareFileCheck::inspect reports on them. The usual input is a run of generated stops
 * passed through FareFile::encode and then altered at known offsets, so the expected numbers
 * follow from the record size. Parameterised cases cover the count, the start sections and the
 * trailing bytes; single tests cover names, cut records and the text that describe makes of a
 * report. Many messages are compared word for word, so rewording one in the checker means changing
 * it here too.
 */
#include "tools/hy3tool/FareFileCheck.h"

#include "platform/Cp932.h"
#include "scroller/ChimeiLayout.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Every name is five bytes ("停" and three digits), so every record is the same length.
constexpr qsizetype RecordBytes = FareFile::recordSize(5);

// Makes stops named 停001, 停002 and so on, each with its own number as the ticket number. The zero
// padding keeps a name at five bytes up to 999 stops; a larger count would break the offsets
// computed from RecordBytes.
QList<FareRecord> stops(int count)
{
    QList<FareRecord> records(count);
    for (int k = 0; k < count; ++k) {
        records[k].StopName = Cp932::encode(QStringLiteral("停%1").arg(k + 1, 3, 10, QLatin1Char('0')));
        records[k].TicketNumber = static_cast<std::int16_t>(k + 1);
        records[k].columns[0] = 170;
    }
    return records;
}

// Overwrites the two-byte count at the head of the file, low byte first, and leaves the records
// alone: -3 becomes FD FF and 27945 becomes 29 6D. The array must hold at least two bytes; it is
// taken by value, so the caller's copy stays as it was.
QByteArray withCount(QByteArray bytes, std::int16_t count)
{
    bytes[0] = static_cast<char>(count & 0xFF);
    bytes[1] = static_cast<char>((count >> 8) & 0xFF);
    return bytes;
}

struct CheckCase
{
    const char *name;
    QByteArray bytes;
    int declared;
    int complete;
    // First and last are both 0 when no start section loads.
    int firstSection;
    int lastSection;
    // Bytes behind the declared records; 0 when the file ends before them.
    qsizetype trailing;
    // Compared as a whole list, so the order of the messages matters as well as their wording.
    QStringList irregularities;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }
};

class FareFileCheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(FareFileCheckCases, ReportsCountSectionsAndIrregularities)
{
    const CheckCase &c = GetParam();
    const FareFileReport report = FareFileCheck::inspect(c.bytes);
    EXPECT_EQ(report.declaredCount, c.declared);
    EXPECT_EQ(report.completeRecords, c.complete);
    EXPECT_EQ(report.firstLoadingSection, c.firstSection);
    EXPECT_EQ(report.lastLoadingSection, c.lastSection);
    EXPECT_EQ(report.trailingBytes, c.trailing);
    EXPECT_EQ(report.irregularities, c.irregularities);
}

const QByteArray ten = FareFile::encode(stops(10));

// Sections follow the declared count, not the records found: Short declares 10 and holds 7, yet
// still gives 1 to 9, because only the last declared record cannot be a start. With a count of 0
// or below no record is taken, so whatever follows the two count bytes is trailing.
INSTANTIATE_TEST_SUITE_P(
    Files, FareFileCheckCases,
    testing::Values(
        CheckCase{"Regular", ten, 10, 10, 1, 9, 0, {}},
        // Sections stop at 300 even though a 301-record file has a 301st row.
        CheckCase{"FullTable", FareFile::encode(stops(301)), 301, 301, 1, 300, 0, {}},
        CheckCase{"SingleRecord", FareFile::encode(stops(1)), 1, 1, 0, 0, 0,
                  {"a single record: the last record can never be the start, so no start section loads"}},
        // Records after a count of 0 are never read.
        CheckCase{"CountZeroWithRecords", withCount(ten, 0), 0, 0, 0, 0, ten.size() - 2,
                  {"the record count is 0: the program refuses the route as unregistered",
                   QStringLiteral("%1 bytes after the last record, which the program never reads").arg(ten.size() - 2)}},
        CheckCase{"Negative", withCount(ten, -3), -3, 0, 0, 0, ten.size() - 2,
                  {"the record count is negative (-3): the program refuses every start section",
                   QStringLiteral("%1 bytes after the last record, which the program never reads").arg(ten.size() - 2)}},
        CheckCase{"Lowest", withCount(QByteArray(2, 0), -32768), -32768, 0, 0, 0, 0,
                  {"the record count is -32768: the program fails with an overflow"}},
        CheckCase{"AboveTable", FareFile::encode(stops(400)), 400, 400, 0, 0, 0,
                  {"the record count 400 is above 301: the program loads rows 1 to 301 and then fails"}},
        // Record 8 is cut in its columns: 7 whole records remain.
        CheckCase{"Short", ten.left(2 + 7 * RecordBytes + 100), 10, 7, 1, 9, 0,
                  {QStringLiteral("only 7 of the 10 declared records are in the file (%1 bytes): "
                                  "the program reads the rest as empty stops").arg(2 + 7 * RecordBytes + 100)}},
        CheckCase{"TrailingBytes", ten + "xyz", 10, 10, 1, 9, 3,
                  {"3 bytes after the last record, which the program never reads"}},
        CheckCase{"OneByte", QByteArray(1, 0), 0, 0, 0, 0, 0,
                  {"the file is 1 bytes long, too short to hold a record count",
                   "the record count is 0: the program refuses the route as unregistered"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FareFileCheck, FlagsNamesThatWouldChangeWhenRemade)
{
    QList<FareRecord> records = stops(3);
    // U+4E28 has two forms in code page 932; encoding gives back only one of them.
    const QByteArray given = Cp932::encode(QStringLiteral("\u4E28"));
    // Takes whichever form encode does not produce, so the test holds for either choice: the bytes
    // decode to U+4E28, but encoding that gives the other pair.
    const QByteArray other = given == QByteArray("\xFA\x68") ? QByteArray("\xED\x4C") : QByteArray("\xFA\x68");
    records[1].StopName = other;
    records[2].StopName = QByteArray("\x82", 1);      // a lead byte with no second byte
    const FareFileReport report = FareFileCheck::inspect(FareFile::encode(records));
    // Record 1 keeps its generated name and must not be listed; the check also guards the two
    // index uses below.
    ASSERT_EQ(report.irregularities.size(), 2) << report.irregularities.join('\n').toStdString();
    EXPECT_TRUE(report.irregularities[0].startsWith("record 2: the name bytes " + other.toHex(' ')));
    EXPECT_TRUE(report.irregularities[1].startsWith("record 3: the name bytes 82"));
}

TEST(FareFileCheck, NamesWithANulByteAreIrregular)
{
    QList<FareRecord> records = stops(3);
    // The explicit length is needed: without it the array would end at the NUL and hold only AB.
    // The message counts bytes from 1, so the NUL at index 2 is byte 3.
    records[1].StopName = QByteArray("AB\0C", 4);
    const FareFileReport report = FareFileCheck::inspect(FareFile::encode(records));
    ASSERT_EQ(report.irregularities.size(), 1) << report.irregularities.join('\n').toStdString();
    EXPECT_EQ(report.irregularities[0],
              QStringLiteral("record 2: the name has a NUL byte (byte 3 of 4)"));
}

TEST(FareFileCheck, ShortFileGivesOnlyTheRecordsItHolds)
{
    // The file ends three bytes into the third record's name: that record
    // is read as the program reads it, and none is made up after it.
    const FareFileReport report = FareFileCheck::inspect(ten.left(2 + 2 * RecordBytes + 2 + 3));
    ASSERT_EQ(report.records.size(), 3);
    EXPECT_EQ(report.records[1], stops(10)[1]);
    FareRecord cut;
    // Three bytes of 停003 are the two-byte kanji and the first 0. The ticket number and columns
    // lie beyond the cut, so they must equal those of a new record.
    cut.StopName = stops(10)[2].StopName.left(3);
    EXPECT_EQ(report.records[2], cut);
    EXPECT_EQ(report.declaredCount, 10);
    EXPECT_EQ(report.completeRecords, 2);
}

TEST(FareFileCheck, AHugeCountOnATinyFileMakesNoRecords)
{
    // 7 bytes declaring 27,945 records: the count and five bytes of one record.
    QByteArray tiny = withCount(QByteArray(7, 'A'), 27945);
    const FareFileReport report = FareFileCheck::inspect(tiny);
    EXPECT_EQ(report.declaredCount, 27945);
    // The first two A bytes are read as a name length of 0x4141, which is 16705, with three bytes
    // left to fill it. The list must grow with the file, not with the 27945 declared.
    EXPECT_EQ(report.records.size(), 1);
    EXPECT_TRUE(report.irregularities.join('\n').contains("only 0 of the 27945 declared records"));
}

// Builds a file of `count` records whose names all fail the same check.
QByteArray filledWith(int count, const QByteArray &name)
{
    // Starting from regular stops leaves the name as the one thing that can be irregular.
    QList<FareRecord> records = stops(count);
    for (FareRecord &r : records)
        r.StopName = name;
    return FareFile::encode(records);
}

TEST(FareFileCheck, ListsTwentyIrregularNamesAndCountsTheRest)
{
    // 300 bytes that do not decode and encode back, in 25 records.
    const QByteArray bad(300, '\xFF');
    const FareFileReport report = FareFileCheck::inspect(filledWith(25, bad));
    // The filter drops the closing summary, which lacks this phrase, and leaves the names listed
    // one by one: 20 of the 25, with 5 left for the summary.
    const QStringList names = report.irregularities.filter(QStringLiteral("the name bytes"));
    ASSERT_EQ(names.size(), FareFileCheck::kListedPerKind);
    EXPECT_EQ(report.irregularities.last(), "... and 5 more names that would not come back the same");
    // Only the first 64 bytes of a name are shown: 64 hex pairs.
    EXPECT_EQ(names[0].count(QStringLiteral("ff")), FareFileCheck::kShownNameBytes);
    // The dots mark a shortened name, here 64 bytes shown out of 300.
    EXPECT_TRUE(names[0].contains(QStringLiteral("...")));
}

TEST(FareFileCheck, NamesLongerThanTheStripShowsAreIrregular)
{
    const QByteArray fits = Cp932::encode(QStringLiteral("駅").repeated(ChimeiLayout::kMaxGlyphs));
    // One glyph more than the limit, so both sides of the boundary are tested: kMaxGlyphs is
    // regular, kMaxGlyphs + 1 is reported for each of the three records.
    const QByteArray tooLong = fits + Cp932::encode(QStringLiteral("前"));
    EXPECT_TRUE(FareFileCheck::inspect(filledWith(3, fits)).regular());
    const FareFileReport report = FareFileCheck::inspect(filledWith(3, tooLong));
    ASSERT_EQ(report.irregularities.size(), 3);
    EXPECT_EQ(report.irregularities[0],
              QStringLiteral("record 1: the name is %1 glyphs long; the strip shows only the first %2")
                  .arg(ChimeiLayout::kMaxGlyphs + 1).arg(ChimeiLayout::kMaxGlyphs));
}

TEST(FareFileCheck, DescribeListsSectionsAndIrregularities)
{
    EXPECT_EQ(FareFileCheck::describe(FareFileCheck::inspect(ten)),
              "records: 10\nstart sections that load: 1 to 9\nirregularities: none\n");
    EXPECT_EQ(FareFileCheck::describe(FareFileCheck::inspect(ten + "x")),
              "records: 10\nstart sections that load: 1 to 9\nirregularities:\n"
              "  1 bytes after the last record, which the program never reads\n");
    // section counts from 0, so 1, 1 takes the second line alone and the irregularities that a
    // zero count also causes do not matter here.
    EXPECT_EQ(FareFileCheck::describe(FareFileCheck::inspect(withCount(ten, 0))).section('\n', 1, 1),
              "start sections that load: none");
}

} // namespace
