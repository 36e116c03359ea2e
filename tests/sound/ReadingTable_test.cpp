/*
 * Checks how a table of names and readings rewrites announcement text for the synthesiser. Most
 * cases build a table from literal rows, run spoken on a text and compare the whole result. The
 * remaining tests look at the table itself: replacing rows, finding names across character widths,
 * and the list of matches.
 */
#include "sound/ReadingTable.h"

#include "tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Row
{
    const char *name;
    const char *reading;
};

// Rows go in through set in the order given, so a repeated name behaves as it would for any
// caller: the later reading wins.
ReadingTable tableOf(const std::vector<Row> &rows)
{
    ReadingTable table;
    for (const Row &row : rows)
        table.set(QString::fromUtf8(row.name), QString::fromUtf8(row.reading));
    return table;
}

struct SpokenCase
{
    const char *name;
    std::vector<Row> rows;
    const char *text;
    const char *spoken;
    // GoogleTest finds this friend by argument lookup and prints the case name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const SpokenCase &c, std::ostream *os) { *os << c.name; }
};

class ReadingTableSpokenTest : public testing::TestWithParam<SpokenCase>
{
};

TEST_P(ReadingTableSpokenTest, PutsTheReadingsIn)
{
    const SpokenCase &c = GetParam();
    EXPECT_EQ(tableOf(c.rows).spoken(QString::fromUtf8(c.text)), QString::fromUtf8(c.spoken));
}

// Each case gives a name, the rows, the text and the result expected. An empty reading still
// claims its stretch of text: 本町二丁目 stays as written, and the shorter 本町 is not read inside it,
// though it is elsewhere in the same sentence. The name generator uses the first field, so it must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingTableSpokenTest,
    testing::Values(
        SpokenCase{"NameInAnAnnouncement", {{"港南町", "こうなんちょう"}}, "次は、港南町です。", "次は、コウナンチョウです。"},
        SpokenCase{"EveryOccurrence", {{"東町", "ひがしまち"}}, "東町を出ると、東町です。", "ヒガシマチを出ると、ヒガシマチです。"},
        SpokenCase{"NoNameNoChange", {{"東町", "ひがしまち"}}, "次は、西町です。", "次は、西町です。"},
        SpokenCase{"LongestMatchWinsWhateverTheOrder",
                   {{"新田", "しんでん"}, {"上新田", "かみにった"}},
                   "次は、上新田、その次は新田です。", "次は、カミニッタ、その次はシンデンです。"},
        SpokenCase{"LongestMatchWinsWhenTheLongerComesFirst",
                   {{"上新田", "かみにった"}, {"新田", "しんでん"}},
                   "上新田", "カミニッタ"},
        SpokenCase{"ANameInsideAnotherThatHasNoRowIsRead", {{"東町", "ひがしまち"}}, "東町五丁目", "ヒガシマチ五丁目"},
        SpokenCase{"NeverInsideALongerNameOfTheTable",
                   {{"寿町", "ことぶきちょう"}, {"寿町1丁目", "ことぶきまちいっちょうめ"}},
                   "寿町1丁目から寿町へ", "コトブキマチイッチョウメからコトブキチョウへ"},
        // 北口 and 口駅 overlap in 北口駅: the longer name is placed, the
        // shorter never across it.
        SpokenCase{"OverlappingNamesTheLongerIsPlaced",
                   {{"北口", "きたぐち"}, {"口駅前", "くちえきまえ"}},
                   "北口駅前", "北クチエキマエ"},
        SpokenCase{"OverlappingNamesOfOneLengthTheLeftIsPlaced",
                   {{"中央駅", "ちゅうおうえき"}, {"駅前通", "えきまえどおり"}},
                   "中央駅前通", "チュウオウエキ前通"},
        SpokenCase{"FullWidthDigitsFindAHalfWidthRow", {{"港町2丁目", "みなとまちにちょうめ"}}, "次は、港町２丁目です。",
                   "次は、ミナトマチニチョウメです。"},
        SpokenCase{"HalfWidthDigitsFindAFullWidthRow", {{"第１中学校前", "だいいちちゅうがっこうまえ"}},
                   "第1中学校前", "ダイイチチュウガッコウマエ"},
        SpokenCase{"FullWidthLettersFindAHalfWidthRow", {{"ABC工業団地", "えーびーしーこうぎょうだんち"}},
                   "ＡＢＣ工業団地入口", "エービーシーコウギョウダンチ入口"},
        SpokenCase{"ADigitIsNotAnotherDigit", {{"港町2丁目", "みなとまちにちょうめ"}}, "港町12丁目",
                   "港町12丁目"},
        SpokenCase{"AnEmptyReadingKeepsTheNameAsWritten",
                   {{"本町", "もとまち"}, {"本町二丁目", ""}},
                   "本町二丁目と本町", "本町二丁目とモトマチ"},
        // In hiragana Open JTalk reads the は of おはしない as the particle;
        // any reading goes in as katakana, the rest of the text as written.
        SpokenCase{"AReadingGoesInAsKatakana",
                   {{"小橋内", "おはしない"}, {"佐々木", "さゝき"}, {"母恋", "ﾎﾞｺｲ"}, {"寿町", "ことぶき町"}},
                   "次は、小橋内です。佐々木、母恋、寿町へ", "次は、オハシナイです。サヽキ、ﾎﾞｺｲ、コトブキ町へ"},
        SpokenCase{"EmptyTableEmptyText", {}, "", ""}),
    [](const testing::TestParamInfo<SpokenCase> &info) { return std::string(info.param.name); });

TEST(ReadingTableTest, ALaterRowForANameReplacesItsReadingInPlace)
{
    // The third row rewrites the first, so two rows remain and 東町 keeps index 0.
    ReadingTable table = tableOf({{"東町", "あずまちょう"}, {"港町", "みなとまち"}, {"東町", "ひがしまち"}});
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.rows().at(0), (ReadingTable::Row{"東町", "ひがしまち"}));
    EXPECT_EQ(table.spoken(QStringLiteral("東町")), QStringLiteral("ヒガシマチ"));
    // Width-folded names are one name.
    table.set(QStringLiteral("港町２"), QStringLiteral("みなとまちに"));
    // Differs from the row before only in the width of the digit, so it replaces that reading
    // rather than adding a fourth row.
    table.set(QStringLiteral("港町2"), QStringLiteral("みなとまちのに"));
    EXPECT_EQ(table.size(), 3);
    // find gives the row's index, counted from 0, or -1 when no row has the name.
    EXPECT_EQ(table.find(QStringLiteral("港町2")), 2);
    EXPECT_EQ(table.find(QStringLiteral("西町")), -1);
    EXPECT_EQ(table.spoken(QStringLiteral("港町２")), QStringLiteral("ミナトマチノニ"));
    table.set(QString(), QStringLiteral("なし"));
    EXPECT_EQ(table.size(), 3) << "a row without a name is no row";
}

TEST(ReadingTableTest, MatchesArePlacedInTextOrderWithoutOverlap)
{
    // 町 is also the end of both longer names and comes first in the table, so a search in table
    // order would break them up.
    const ReadingTable table = tableOf({{"町", "ちょう"}, {"東町", "ひがしまち"}, {"寿町", "ことぶきちょう"}});
    const QList<ReadingTable::Match> found = table.matches(QStringLiteral("寿町と東町と町"));
    // Each match is start, length and row index. In the text 寿町 starts at 0 and is row 2, 東町
    // starts at 3 and is row 1, and the lone 町 at 6 is row 0.
    const QList<ReadingTable::Match> expected{{0, 2, 2}, {3, 2, 1}, {6, 1, 0}};
    EXPECT_EQ(found, expected);
}

} // namespace
