/*
 * Feeds short texts to CsvReader::read and compares what comes back, in two parameterised suites:
 * one for texts that must parse and one for texts that must be refused. Each case carries its own
 * input and expected outcome, so a new rule needs a new case and no new test body.
 */
#include "tools/hy3tool/CsvReader.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct GoodCase
{
    const char *name;
    QString text;
    QList<CsvRow> rows;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const GoodCase &c, std::ostream *os) { *os << c.name; }
};

class CsvReaderGood : public testing::TestWithParam<GoodCase> {};

TEST_P(CsvReaderGood, ReadsRecordsWithTheLineTheyBeginOn)
{
    const CsvReadResult result = CsvReader::read(GetParam().text);
    ASSERT_EQ(result.error, QString());
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(result.rows.size(), GetParam().rows.size());
    for (qsizetype i = 0; i < result.rows.size(); ++i) {
        EXPECT_EQ(result.rows[i].line, GetParam().rows[i].line) << "row " << i;
        EXPECT_EQ(result.rows[i].fields, GetParam().rows[i].fields) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReaderGood,
    testing::Values(
        GoodCase{"PlainLf", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        GoodCase{"CrLfAndNoFinalBreak", "a,b\r\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        GoodCase{"EmptyFieldsKept", ",x,\n", {{1, {"", "x", ""}}}},
        GoodCase{"QuotedCommaQuoteAndBreak", "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\nnext\n",
                 {{1, {"a,b", "say \"hi\"", "two\nlines"}}, {3, {"next"}}}},
        GoodCase{"QuotedEmptyIsARecord", "\"\"\n", {{1, {""}}}},
        GoodCase{"BlankLinesSkippedButCounted", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        GoodCase{"LoneCarriageReturnIsText", "a\rb,c\n", {{1, {"a\rb", "c"}}}}),
    [](const auto &info) { return std::string(info.param.name); });

struct BadCase
{
    const char *name;
    QString text;
    QString error;
    // Shown in failure messages instead of the case's raw bytes.
    friend void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }
};

class CsvReaderBad : public testing::TestWithParam<BadCase> {};

TEST_P(CsvReaderBad, RefusesNamingLineAndColumn)
{
    const CsvReadResult result = CsvReader::read(GetParam().text);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReaderBad,
    testing::Values(
        // The quote opened on line 2 is what the user must find, not the end of the text.
        BadCase{"UnclosedQuote", "a\nx,\"open\nmore\nstill", "line 2, column 2: the quoted field is never closed"},
        BadCase{"QuoteInsidePlainField", "a,b\n1,2\"3\n", "line 2, column 2: a quote inside a field that does not begin with one"},
        BadCase{"TextAfterClosingQuote", "a\n\"multi\nline\"x,1\n", "line 3, column 1: text after the closing quote"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
