/*
 * Checks how a fare file becomes the rows of a FareTable and the counters in OperationState, and
 * how the table guards its own cells. The fixture loads a route of 20 stops first, so a later load
 * shows both what it brings in and what it leaves of the old route. Helpers build records in
 * memory, FareFile::encode turns them into bytes, and LoadFareFile reads them back from a
 * temporary folder. A load is judged by its outcome and message together with RowCount, CurrentRow
 * and the table. The closing tests use FareTable and routeFileNumber directly, without files.
 */
#include "operation/DataIo.h"
#include "operation/FareFile.h"
#include "platform/Cp932.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>

namespace {

// The fares rise by one per column, so a column read from the wrong place shows up as a wrong
// number. With firstFare 109, Column(1) is 109 and Column(150) is 258.
FareRecord stop(const QString &name, std::int16_t ticket, std::int16_t firstFare)
{
    FareRecord r;
    r.StopName = Cp932::encode(name);
    r.TicketNumber = ticket;
    for (int i = 0; i < 150; ++i)
        r.columns[i] = static_cast<std::int16_t>(firstFare + i);
    return r;
}

// Stop k gets ticket k and a first fare of base + k, so a value tells its row: with base 100, row
// 9 starts at 109; with the old route's base 500, row 20 starts at 520.
QList<FareRecord> route(int count, const QString &prefix, std::int16_t base = 100)
{
    QList<FareRecord> records;
    for (int k = 1; k <= count; ++k)
        records << stop(prefix + QString::number(k), static_cast<std::int16_t>(k), static_cast<std::int16_t>(base + k));
    return records;
}

// Overwrites the record count in the first two bytes, low byte first, and leaves the records as
// they are, so that count and content can disagree. For -5, which is 0xFFFB, the bytes become 0xFB
// and 0xFF.
QByteArray withCount(std::int16_t count, const QList<FareRecord> &records)
{
    QByteArray bytes = FareFile::encode(records);
    bytes[0] = static_cast<char>(count & 0xFF);
    bytes[1] = static_cast<char>((count >> 8) & 0xFF);
    return bytes;
}

// A table that already holds a previous route of 20 stops, shown at row 3.
class LoadFareFileTest : public testing::Test
{
protected:
    // The load with section 3 leaves CurrentRow at 2, since that row counts from zero. A failed
    // ASSERT here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + u'/';
        write(QStringLiteral("old"), FareFile::encode(route(20, QStringLiteral("旧"), 500)));
        ASSERT_EQ(LoadFareFile(folder, QStringLiteral("old"), 3, table, state).outcome, FareFileOutcome::Loaded);
        state.RowCount = 20;
    }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(folder + name + QStringLiteral(".hy3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    FareFileResult load(const QString &name, std::int16_t section)
    {
        return LoadFareFile(folder, name, section, table, state);
    }

    // RowCount is left out, because a refusal may already have replaced it with the count in the
    // file; the callers check it themselves.
    void expectPreviousRouteKept()
    {
        EXPECT_EQ(state.CurrentRow, 2);
        EXPECT_EQ(table(1).StopName, QStringLiteral("旧1"));
        EXPECT_EQ(table(20).Column(1), 520);
        EXPECT_TRUE(table(21).StopName.isEmpty());
    }

    QTemporaryDir dir;
    QString folder;
    FareTable table;
    OperationState state;
};

TEST_F(LoadFareFileTest, LoadsTheRouteAndStartsAtTheSection)
{
    write(QStringLiteral("12"), FareFile::encode(route(10, QStringLiteral("駅前"))));
    const FareFileResult r = load(QStringLiteral("12"), 9);
    EXPECT_EQ(r.outcome, FareFileOutcome::Loaded);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(state.RowCount, 10);
    EXPECT_EQ(state.CurrentRow, 8);
    EXPECT_EQ(table(9).StopName, QStringLiteral("駅前9"));
    EXPECT_EQ(table(9).TicketNumber, 9);
    EXPECT_EQ(table(9).Column(1), 109);
    EXPECT_EQ(table(9).Column(150), 109 + 149);
    // Row 11 is the first behind the new route, 20 the last of the old one and 301 the last of the
    // table.
    for (int row : {11, 20, 301}) {
        EXPECT_TRUE(table(row).StopName.isEmpty()) << row;
        EXPECT_EQ(table(row).Column(1), 0) << "the longer previous route is gone at row " << row;
    }
}

// A fare file from a system that does not tell cases apart.
TEST_F(LoadFareFileTest, AFileNamedInUpperCaseIsRead)
{
    QFile f(folder + QStringLiteral("12.HY3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FareFile::encode(route(4, QStringLiteral("駅前"))));
    f.close();
    EXPECT_EQ(load(QStringLiteral("12"), 1).outcome, FareFileOutcome::Loaded);
    EXPECT_EQ(table(4).StopName, QStringLiteral("駅前4"));
}

TEST_F(LoadFareFileTest, RefusalsKeepThePreviousRoute)
{
    // rowCountAfter is separate from the outcome: with no file the old 20 stays, while a file that
    // could be read leaves its own count in the state even though its route is refused.
    struct Case {
        const char *name;
        std::optional<QByteArray> file; // nullopt: no file at all
        std::int16_t section;
        FareFileOutcome outcome;
        QString message;
        std::int16_t rowCountAfter;
    };
    // The section is held against the count less one: -5 becomes -6, which section 1 exceeds, but
    // -32768 less one does not fit 16 bits and gives the overflow. A count of 0 has to be caught
    // before this, or section 1 would be reported as beyond the data.
    const QString overflow = SystemError{SystemError::Overflow}.description();
    const Case cases[] = {
        {"missing file", std::nullopt, 1, FareFileOutcome::NoDataForRoute, FareFileMessages::NoData, 20},
        {"count 0 with records after it", withCount(0, route(3, QStringLiteral("x"))), 1, FareFileOutcome::EmptyRoute,
         FareFileMessages::Empty, 0},
        {"section equal to the count", FareFile::encode(route(10, QStringLiteral("x"))), 10,
         FareFileOutcome::SectionBeyondData, FareFileMessages::SectionBeyond, 10},
        {"negative count", withCount(-5, route(3, QStringLiteral("x"))), 1, FareFileOutcome::SectionBeyondData,
         FareFileMessages::SectionBeyond, -5},
        {"lowest count cannot be lowered", withCount(-32768, {}), 1, FareFileOutcome::Failure, overflow, -32768},
        {"empty file reads a count of 0", QByteArray(), 1, FareFileOutcome::EmptyRoute, FareFileMessages::Empty, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the count is put back and the last file removed;
        // otherwise a case would start from what the one before it left.
        state.RowCount = 20;
        QFile::remove(folder + QStringLiteral("7.hy3"));
        if (c.file)
            write(QStringLiteral("7"), *c.file);
        const FareFileResult r = load(QStringLiteral("7"), c.section);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(state.RowCount, c.rowCountAfter);
        expectPreviousRouteKept();
    }
}

TEST_F(LoadFareFileTest, TheSectionMessageHasItsRemedyOnASecondLine)
{
    EXPECT_EQ(FareFileMessages::SectionBeyond,
              QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
}

TEST_F(LoadFareFileTest, FoldersThatCannotBeReadAreFailures)
{
    // A folder that is not there is a failure with its own message, unlike a missing file in an
    // existing folder, which is NoDataForRoute. RowCount stays 20 because no count was read.
    const FareFileResult noFolder = LoadFareFile(folder + QStringLiteral("nowhere/"), QStringLiteral("12"), 1, table, state);
    EXPECT_EQ(noFolder.outcome, FareFileOutcome::Failure);
    EXPECT_EQ(noFolder.message, SystemError{SystemError::PathNotFound}.description());
    EXPECT_EQ(state.RowCount, 20);

    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("5.hy3")));
    const FareFileResult aFolder = load(QStringLiteral("5"), 1);
    EXPECT_EQ(aFolder.outcome, FareFileOutcome::Failure) << "a folder of that name is no file";
    EXPECT_EQ(aFolder.message, SystemError{SystemError::FileAccess}.description()) << "a read is no write error";
    EXPECT_EQ(state.RowCount, 20);
    expectPreviousRouteKept();
}

TEST_F(LoadFareFileTest, SpecialFilesAreRefusedAtOnce)
{
    // A link to an endless device, and a FIFO that no one writes: opening
    // either for a plain read would never come back.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("7.hy3")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("8.hy3")).constData(), 0600), 0);
    for (const char *route : {"7", "8"}) {
        const FareFileResult r = load(QString::fromLatin1(route), 1);
        EXPECT_EQ(r.outcome, FareFileOutcome::Failure) << route;
        EXPECT_EQ(r.message, SystemError{SystemError::DeviceUnavailable}.description()) << route;
        EXPECT_EQ(state.RowCount, 20) << route;
        expectPreviousRouteKept();
    }
    // A link to a regular file is read as that file.
    write(QStringLiteral("real"), FareFile::encode(route(3, QStringLiteral("実"))));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("real.hy3"), folder + QStringLiteral("9.hy3")));
    EXPECT_EQ(load(QStringLiteral("9"), 1).outcome, FareFileOutcome::Loaded);
    EXPECT_EQ(table(3).StopName, QStringLiteral("実3"));
}

TEST_F(LoadFareFileTest, AHugeCountOnASmallFileReadsOnlyWhatIsThere)
{
    // 32,767 records declared, two present: the rest are empty rows up to the
    // table's end, then the fill fails as for any file above 301 records.
    write(QStringLiteral("6"), withCount(32767, route(2, QStringLiteral("少"))));
    // Unlike a refusal, this failure comes after the old route was replaced: RowCount has taken
    // the declared 32767 and rows 1 to 301 are filled before row 302 is out of range.
    const FareFileResult r = load(QStringLiteral("6"), 1);
    EXPECT_EQ(r.outcome, FareFileOutcome::Failure);
    EXPECT_EQ(r.message, SystemError{SystemError::IndexOutOfRange}.description());
    EXPECT_EQ(state.RowCount, 32767);
    EXPECT_EQ(table(2).StopName, QStringLiteral("少2"));
    EXPECT_TRUE(table(3).StopName.isEmpty());
    EXPECT_EQ(table(301).Column(1), 0);
}

TEST_F(LoadFareFileTest, MoreRecordsThanTheTableFillsItThenFails)
{
    write(QStringLiteral("400"), FareFile::encode(route(400, QStringLiteral("停"))));
    const FareFileResult r = load(QStringLiteral("400"), 2);
    // By the time record 302 fails, RowCount is 400, CurrentRow is 1 from section 2, and the table
    // holds the new route up to row 301, whose first fare is 100 + 301 = 401.
    EXPECT_EQ(r.outcome, FareFileOutcome::Failure);
    EXPECT_EQ(r.message, SystemError{SystemError::IndexOutOfRange}.description());
    EXPECT_EQ(state.RowCount, 400);
    EXPECT_EQ(state.CurrentRow, 1);
    EXPECT_EQ(table(1).StopName, QStringLiteral("停1"));
    EXPECT_EQ(table(301).StopName, QStringLiteral("停301"));
    EXPECT_EQ(table(301).Column(1), 401);
}

TEST_F(LoadFareFileTest, AShortFileGivesEmptyRowsForWhatIsMissing)
{
    // The count of 5 is two more than the records written, so rows 4 and 5 have no bytes at all.
    // The 200 bytes cut below are 100 columns of two bytes, which leaves columns 1 to 50 of row 3.
    QByteArray bytes = withCount(5, route(3, QStringLiteral("短")));
    // Cut the third record inside its columns: its name and ticket survive, the rest reads as zeros.
    bytes.chop(200);
    write(QStringLiteral("9"), bytes);
    EXPECT_EQ(load(QStringLiteral("9"), 1).outcome, FareFileOutcome::Loaded);
    EXPECT_EQ(state.RowCount, 5);
    EXPECT_EQ(table(2).Column(150), 102 + 149);
    EXPECT_EQ(table(3).StopName, QStringLiteral("短3"));
    EXPECT_EQ(table(3).Column(1), 103);
    EXPECT_EQ(table(3).Column(150), 0);
    for (int row : {4, 5}) {
        EXPECT_TRUE(table(row).StopName.isEmpty());
        EXPECT_EQ(table(row).TicketNumber, 0);
        EXPECT_EQ(table(row).Column(1), 0);
    }
}

TEST_F(LoadFareFileTest, NamesAreStoredByteCountedInCodePage932)
{
    // The last name mixes widths: its half-width kana and the A take one byte each, the kanji two,
    // six in all. A wrong length would shift the ticket and fares behind the name, which
    // Column(60) would show.
    QList<FareRecord> records = {stop(QString(), 1, 10), stop(QStringLiteral("市役所前広場"), 2, 20),
                                 stop(QStringLiteral("ﾊﾞｽ停A"), 3, 30)};
    const QByteArray bytes = FareFile::encode(records);
    // The first record has an empty name: two bytes of length, two of ticket and 300 of fares make
    // 304. Behind the file's two-byte count, index 306 is therefore the low byte of the second
    // name's length.
    EXPECT_EQ(static_cast<unsigned char>(bytes[2 + 304 + 0]), 12) << "six kanji take twelve bytes";
    write(QStringLiteral("3"), bytes);
    EXPECT_EQ(load(QStringLiteral("3"), 1).outcome, FareFileOutcome::Loaded);
    EXPECT_TRUE(table(1).StopName.isEmpty());
    EXPECT_EQ(table(2).StopName, QStringLiteral("市役所前広場"));
    EXPECT_EQ(table(3).StopName, QStringLiteral("ﾊﾞｽ停A"));
    EXPECT_EQ(table(3).Column(60), 30 + 59);
}

TEST_F(LoadFareFileTest, BytesAfterTheLastRecordAreIgnored)
{
    write(QStringLiteral("4"), FareFile::encode(route(2, QStringLiteral("a"))) + QByteArray(1000, '\x7F'));
    EXPECT_EQ(load(QStringLiteral("4"), 1).outcome, FareFileOutcome::Loaded);
    EXPECT_EQ(table(2).Column(150), 102 + 149);
    EXPECT_TRUE(table(3).StopName.isEmpty());
}

TEST(FareTable, SetFareCellRefusesWhatDoesNotFit)
{
    // Codes number the cells of a row: 1 is the name, 2 the ticket, and 3 to 152 are fare columns
    // 1 to 150. Rows run from 1 to 301. A number must fit 16 signed bits, so 32768 is refused and
    // -32768 is taken.
    FareTable table;
    using R = FareTable::CellResult;
    EXPECT_EQ(table.SetFareCell(0, 1, QStringLiteral("x")), R::IndexOutOfRange);
    EXPECT_EQ(table.SetFareCell(302, 3, 1), R::IndexOutOfRange);
    EXPECT_EQ(table.SetFareCell(1, 153, 1), R::IndexOutOfRange);
    EXPECT_EQ(table.SetFareCell(1, 0, 1), R::IndexOutOfRange);
    EXPECT_EQ(table.SetFareCell(1, 3, 32768), R::Overflow);
    EXPECT_EQ(table.SetFareCell(301, 152, -32768), R::Ok);
    EXPECT_EQ(table(301).Column(150), -32768);
    EXPECT_EQ(table.SetFareCell(301, 2, 77), R::Ok);
    EXPECT_EQ(table(301).TicketNumber, 77);
    table.ClearFareTable();
    EXPECT_EQ(table(301).Column(150), 0);
    EXPECT_EQ(table(301).TicketNumber, 0);
    EXPECT_TRUE(table(0).StopName.isEmpty()) << "rows outside the table read as empty";
}

// The loader hands each row over whole: it lands as its cells set one by one
// would, and a row outside the table is refused.
TEST(FareTable, SetFareRowLandsAsItsCells)
{
    using R = FareTable::CellResult;
    // The last column gets the lowest 16-bit number and the others 100 to 248, so a mishandled
    // limit and a shifted column would both show.
    FareRow values{QStringLiteral("駅前"), -1, {}};
    for (int c = 0; c < FareRow::ColumnCount; ++c)
        values.columns[c] = static_cast<std::int16_t>(c == 149 ? std::numeric_limits<std::int16_t>::min() : 100 + c);
    FareTable whole, byCells;
    EXPECT_EQ(whole.SetFareRow(301, values), R::Ok);
    byCells.SetFareCell(301, FareTable::StopNameCode, values.StopName);
    byCells.SetFareCell(301, FareTable::TicketNumberCode, values.TicketNumber);
    // Code c is array index c - 3: code 3 fills columns[0] and code 152 fills columns[149].
    for (int c = 3; c <= FareTable::LastCode; ++c)
        byCells.SetFareCell(301, c, values.columns[c - 3]);
    EXPECT_EQ(whole(301), byCells(301));
    EXPECT_EQ(whole(301).Column(150), std::numeric_limits<std::int16_t>::min());

    EXPECT_EQ(whole.SetFareRow(0, values), R::IndexOutOfRange);
    EXPECT_EQ(whole.SetFareRow(302, values), R::IndexOutOfRange);
    EXPECT_EQ(whole(1), FareRow{}) << "no other row is touched";
}

TEST(RouteFileNumber, DropsLeadingZeros)
{
    // An empty number becomes 0, so a file name can still be made from it.
    EXPECT_EQ(routeFileNumber(QStringLiteral("00012")), u"12");
    EXPECT_EQ(routeFileNumber(QString()), u"0");
    EXPECT_EQ(routeFileNumber(QStringLiteral("99999")), u"99999");
}

} // namespace
