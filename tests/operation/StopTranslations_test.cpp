/*
 * Checks the reader and writer of the stop name translations, a comma-separated UTF-8 file with
 * one stop per row. Tables of small texts go through parse, real files in a temporary folder go
 * through read, and rows made by encodeRow are parsed again to show that both sides agree on
 * quoting. A faulty row is only listed and the rest still counts, whereas a file with the wrong
 * encoding or size is refused whole.
 */
#include "tests/QtPrinters.h"

#include "operation/StopTranslations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Names = StopTranslations::Names;

// One input text, the stop to look up in it and what the lookup must give.
struct ParseCase
{
    const char *name;
    const char *text;
    const char *stop;
    // In the column order of the header: en, zh-Hans, zh-Hant, ko. Left as {} when the stop must
    // not be found.
    Names names;
    QList<int> badLines;
};

} // namespace

TEST(StopTranslations, ReadsTheRowsOfTheFile)
{
    const ParseCase cases[] = {
        {"a row under the header", "name,en,zh-Hans,zh-Hant,ko\n本町,Hommachi,本町,本町,혼마치\n", "本町",
         {"Hommachi", "本町", "本町", "혼마치"}, {}},
        {"empty cells and missing ones", "本町,Hommachi,,\n", "本町", {"Hommachi", "", "", ""}, {}},
        {"a quoted cell holds a comma and a mark", "本町,\"Hommachi, 2\"\"\",,,\n", "本町",
         {"Hommachi, 2\"", "", "", ""}, {}},
        {"a later row wins", "本町,Old\n本町,New\n", "本町", {"New", "", "", ""}, {}},
        {"blanks around cells are dropped", "  本町 ,  City  \r\n", "本町", {"City", "", "", ""}, {}},
        {"comments and blank lines", "# 名前\n\n   \n本町,Hommachi\n", "本町", {"Hommachi", "", "", ""}, {}},
        {"a byte order mark", "\xEF\xBB\xBF本町,Hommachi\n", "本町", {"Hommachi", "", "", ""}, {}},
        {"a line without a name is listed", "本町,Hommachi\n,Nobody\n\"\",Empty\n", "本町", {"Hommachi", "", "", ""}, {2, 3}},
        {"no last line break", "本町,Hommachi", "本町", {"Hommachi", "", "", ""}, {}},
        {"a name it lacks has no names", "本町,Hommachi\n", "市役所", {}, {}},
        {"a header with more columns", "name,en,zh-Hans,zh-Hant,ko,note\n本町,Hommachi\n", "本町", {"Hommachi", "", "", ""}, {}},
        {"a stop called name below the header", "name,en,zh-Hans,zh-Hant,ko\nname,Name Stop\n", "name",
         {"Name Stop", "", "", ""}, {}},
        {"no header: the first line is a row", "本町,Hommachi\n", "本町", {"Hommachi", "", "", ""}, {}},
    };
    for (const ParseCase &c : cases) {
        const StopTranslations::Result result = StopTranslations::parse(QByteArray(c.text));
        // Holds for the case with bad lines too: they do not change the outcome.
        EXPECT_EQ(result.outcome, StopTranslations::Outcome::Read) << c.name;
        EXPECT_EQ(result.names.of(QString::fromUtf8(c.stop)), c.names) << c.name;
        EXPECT_EQ(result.badLines, c.badLines) << c.name;
    }
}

TEST(StopTranslations, RefusesWhatIsNotUtf8OrTooLargeOrNoFile)
{
    // The stop name in Shift_JIS. Its first byte, 0x96, can only continue a character in UTF-8,
    // never start one.
    const StopTranslations::Result shiftJis = StopTranslations::parse(QByteArray("\x96\x7B\x92\xAC,Hommachi\n"));
    EXPECT_EQ(shiftJis.outcome, StopTranslations::Outcome::Refused);
    EXPECT_TRUE(shiftJis.names.isEmpty());
    EXPECT_FALSE(shiftJis.reason.isEmpty());

    QTemporaryDir dir;
    // Must come before the file is created below, as the same path is used for both checks.
    EXPECT_EQ(StopTranslations::read(dir.filePath("names.csv")).outcome, StopTranslations::Outcome::Missing);
    QFile big(dir.filePath("names.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("本町,Hommachi\n");
    // The filler forms one long comment line after a good row, so the size is the only ground for
    // refusal: the file exceeds MaxBytes by the length of that row.
    big.write(QByteArray(StopTranslations::MaxBytes, '#'));
    big.close();
    EXPECT_EQ(StopTranslations::read(big.fileName()).outcome, StopTranslations::Outcome::Refused);
    EXPECT_EQ(StopTranslations::read(dir.path()).outcome, StopTranslations::Outcome::Refused) << "a folder";
}

TEST(StopTranslations, RowsWrittenAreReadBack)
{
    // Each row needs different care in writing: a comma inside a cell, quotes in both name and
    // cell, and a line break inside a cell.
    const QList<std::pair<QString, Names>> rows = {
        {QStringLiteral("本町"), {QStringLiteral("Hommachi, 2-chome"), QStringLiteral("本町"), QString(), QStringLiteral("혼마치")}},
        {QStringLiteral("\"引用\"停"), {QStringLiteral("Say \"hi\""), QString(), QString(), QString()}},
        {QStringLiteral("改行"), {QStringLiteral("two\nlines"), QString(), QString(), QString()}},
    };
    QByteArray file = StopTranslations::header() + '\n';
    // No line break is added here, so encodeRow has to end each row itself; otherwise the rows
    // would run together and the count of 3 below would fail.
    for (const auto &[name, names] : rows)
        file += StopTranslations::encodeRow(name, names);
    const StopTranslations::Result read = StopTranslations::parse(file);
    EXPECT_TRUE(read.badLines.isEmpty());
    EXPECT_EQ(read.names.size(), 3);
    EXPECT_EQ(read.names.of(rows[0].first), rows[0].second);
    EXPECT_EQ(read.names.of(rows[1].first), rows[1].second);
    EXPECT_EQ(read.names.of(rows[2].first).english, QStringLiteral("two lines")) << "a line break cannot start a row";
}
