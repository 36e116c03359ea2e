/*
 * Checks RouteCsv::parse and RouteCsv::write, which turn a route's CSV text into fare records and
 * back. The parsing tests cover missing fields, the largest sizes accepted and a table of refused
 * inputs with the exact error for each. The writing tests send awkward records through write and
 * parse again, and count the columns written. CSV text is UTF-8, while a record holds its stop
 * name as code page 932 bytes.
 */
#include "tools/hy3tool/RouteCsv.h"

#include "platform/Cp932.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

QByteArray routeWithRows(int rows)
{
    QByteArray csv = "StopName,TicketNumber,Column1\n";
    for (int i = 1; i <= rows; ++i)
        csv += "stop" + QByteArray::number(i) + "," + QByteArray::number(i) + ",170\n";
    return csv;
}

TEST(RouteCsvParse, ReadsStopsFillingMissingColumnsWithZero)
{
    // The input opens with a UTF-8 byte order mark. The first row pads 32767 with spaces and ends
    // in an empty field, which must read as zero; the second has a name and nothing else.
    const RouteCsvResult result = RouteCsv::parse(
        "\xEF\xBB\xBF" "StopName,TicketNumber,Column1,Column2,Column3\r\n"
        "県立中央病院前,7,-1, 32767 ,\r\n"
        "ﾊﾞｽ停\r\n");
    ASSERT_EQ(result.error, QString());
    ASSERT_EQ(result.records.size(), 2);

    const FareRecord &first = result.records[0];
    EXPECT_EQ(first.StopName, Cp932::encode(QStringLiteral("県立中央病院前")));
    EXPECT_EQ(first.StopName.size(), 14); // seven kanji, two bytes each
    EXPECT_EQ(first.TicketNumber, 7);
    EXPECT_EQ(first.columns[0], -1);
    EXPECT_EQ(first.columns[1], 32767);
    for (int c = 2; c < 150; ++c)
        ASSERT_EQ(first.columns[c], 0) << "column " << c + 1;

    const FareRecord &second = result.records[1];
    EXPECT_EQ(second.StopName.size(), 3 + 2); // half-width kana are single bytes
    EXPECT_EQ(second.TicketNumber, 0);
}

TEST(RouteCsvParse, HeaderOnlyGivesNoStopsAndTheLimitsAreInclusive)
{
    EXPECT_TRUE(RouteCsv::parse("StopName\n").records.isEmpty());
    EXPECT_EQ(RouteCsv::parse("StopName\n").error, QString());

    EXPECT_EQ(RouteCsv::parse(routeWithRows(301)).records.size(), 301);

    // The header is the single field h, so this also shows that it does not limit the width of a
    // row. Column c holds the number c, hence 150 at index 149.
    QByteArray widest = "h\nname,1";
    for (int c = 1; c <= 150; ++c)
        widest += "," + QByteArray::number(c);
    const RouteCsvResult wide = RouteCsv::parse(widest);
    ASSERT_EQ(wide.error, QString());
    EXPECT_EQ(wide.records[0].columns[149], 150);
}

struct Refusal
{
    const char *name;
    QByteArray csv;
    QString error;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }
};

class RouteCsvRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(RouteCsvRefusal, NamesLineAndColumn)
{
    EXPECT_EQ(RouteCsv::parse(GetParam().csv).error, GetParam().error);
}

// Name and ticket number are columns 1 and 2 of the line, so data column 151, the first too many,
// is reported as column 153.
QByteArray tooWide()
{
    QByteArray csv = "h\nname,1";
    for (int c = 1; c <= 151; ++c)
        csv += ",0";
    return csv + "\n";
}

const QByteArray head = "StopName,TicketNumber,Column1,Column2\nfirst,1,170,0\n";

// Errors are compared whole, position included. The byte limit on names is met from just above:
// 32768 two-byte characters make 65536 bytes. Long values are quoted up to 64 characters, then
// three dots. Each case's first field becomes part of a test name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteCsvRefusal,
    testing::Values(
        Refusal{"AboveInt16", head + "second,2,170,32768\n", "line 3, column 4 (Column2): 32768 is outside -32768 to 32767"},
        Refusal{"BelowInt16", head + "second,-32769\n", "line 3, column 2 (TicketNumber): -32769 is outside -32768 to 32767"},
        Refusal{"HugeNumber", head + "second,2,99999999999999999999\n",
                "line 3, column 3 (Column1): \"99999999999999999999\" is not a whole number"},
        Refusal{"Word", head + "second,2,abc\n", "line 3, column 3 (Column1): \"abc\" is not a whole number"},
        Refusal{"Decimal", head + "second,2,1.5\n", "line 3, column 3 (Column1): \"1.5\" is not a whole number"},
        Refusal{"ThousandsSeparator", head + "second,2,\"1,000\"\n",
                "line 3, column 3 (Column1): \"1,000\" is not a whole number"},
        Refusal{"FullWidthDigits", head + "second,2,１７０\n", "line 3, column 3 (Column1): \"１７０\" is not a whole number"},
        Refusal{"SignAlone", head + "second,-\n", "line 3, column 2 (TicketNumber): \"-\" is not a whole number"},
        Refusal{"NameOutsideCp932", head + "서울역,2\n",
                "line 3, column 1 (StopName): \"서울역\" has characters that code page 932 cannot hold"},
        // Refused by its length before any conversion, and not quoted back whole.
        Refusal{"HugeUnmappableName", head + QString::fromUtf8("한").repeated(200000).toUtf8() + ",2\n",
                "line 3, column 1 (StopName): the name is longer than 65535 bytes"},
        Refusal{"LongUnmappableNameQuotedInPart", head + QString::fromUtf8("한").repeated(100).toUtf8() + ",2\n",
                "line 3, column 1 (StopName): \"" + QString::fromUtf8("한").repeated(64)
                    + "...\" has characters that code page 932 cannot hold"},
        Refusal{"LongWordQuotedInPart", head + "second,2," + QByteArray(5000, 'x') + "\n",
                "line 3, column 3 (Column1): \"" + QString(64, u'x') + "...\" is not a whole number"},
        Refusal{"NameOfTwoByteCharactersTooLong", head + QString::fromUtf8("駅").repeated(32768).toUtf8() + ",2\n",
                "line 3, column 1 (StopName): the name is longer than 65535 bytes"},
        Refusal{"TooManyStops", routeWithRows(302), "line 303: more than 301 stops"},
        Refusal{"TooManyColumns", tooWide(), "line 2, column 153: more than 150 data columns"},
        Refusal{"NotUtf8", head + "second,2\nthird\xff,3\n", "line 4: the text is not UTF-8"},
        Refusal{"Empty", "", "line 1: the header row is missing"},
        // A fault in the CSV's own quoting keeps the reader's line and column.
        Refusal{"UnclosedQuote", head + "\"second,2\n", "line 3, column 1: the quoted field is never closed"}),
    [](const auto &info) { return std::string(info.param.name); });

// Records holding everything a name and a number can be must come back
// exactly from their CSV.
TEST(RouteCsvWrite, WhatItWritesParsesBackToTheSameRecords)
{
    QList<FareRecord> records(4);
    records[0].StopName = Cp932::encode(QStringLiteral("国際空港第2ターミナル"));
    records[0].TicketNumber = -32768;
    records[0].columns[0] = 170;
    records[0].columns[149] = 32767;
    // Quotation marks, a comma and a line break all need quoting in the CSV, and the space at the
    // end must not be trimmed on the way back.
    records[1].StopName = Cp932::encode(QStringLiteral("\"駅前\", 北口\r\n2番のりば "));
    records[1].TicketNumber = -1;
    records[1].columns[60] = 3;
    records[2].StopName = QByteArray("\x81\x60", 2); // the wave dash
    // A record with an empty name must still come back as a row, not be dropped as a blank line.
    records[3].StopName = {};

    const QByteArray csv = RouteCsv::write(records);
    const RouteCsvResult back = RouteCsv::parse(csv);
    ASSERT_EQ(back.error, QString());
    EXPECT_EQ(back.records, records);
}

TEST(RouteCsvWrite, WritesTheFareColumnsAndNoTrailingZeroColumns)
{
    QList<FareRecord> records(2);
    // Cuts at the newline alone: a carriage return before it would stay on the last name, and the
    // comparison with Column60 would fail.
    auto header = [](const QByteArray &csv) { return csv.left(csv.indexOf('\n')).split(','); };

    EXPECT_EQ(header(RouteCsv::write(records)).size(), 2 + 60);
    EXPECT_EQ(header(RouteCsv::write(records)).last(), "Column60");

    // One fare widens the whole file: the first record, which has none, must also be written with
    // 2 + 62 fields.
    records[1].columns[61] = 5; // column 62, in the second record only
    const QByteArray csv = RouteCsv::write(records);
    EXPECT_EQ(header(csv).size(), 2 + 62);
    EXPECT_EQ(csv.split('\n')[1].split(',').size(), 2 + 62);
}

} // namespace
