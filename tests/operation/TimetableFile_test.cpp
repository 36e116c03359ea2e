/*
 * Checks how timetable files are parsed, written and opened. Times are compared as seconds since
 * midnight, and hours run on past 24 for trips after midnight. Tables of good and bad texts go
 * through parse, a written timetable is parsed back, and real files, a link, a folder and a pipe
 * go through read. The outcomes differ by stage: Refused means that the content broke a rule,
 * NotRead that the file was not taken in at all.
 */
#include "tests/QtPrinters.h"

#include "operation/TimetableFile.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Seconds since midnight, with no wrap at 24 hours: at(24, 5, 10) is 86400 + 300 + 10 = 86710,
// which keeps times after midnight later than those before it.
constexpr std::int32_t at(int h, int m, int s = 0)
{
    return h * 3600 + m * 60 + s;
}

struct GoodCase
{
    const char *name;
    const char *text;
    // Position on the route, arrival, departure. Where the text gives only one of the two times,
    // the same value is expected in both.
    QList<TimetableStop> stops;
};

TEST(TimetableFileTest, WellFormedFilesReadAsTheirStops)
{
    const GoodCase cases[] = {
        {"crlf with seconds", "1,06:30:00,06:30:00\r\n2,06:33:00,06:33:30\r\n",
         {{1, at(6, 30), at(6, 30)}, {2, at(6, 33), at(6, 33, 30)}}},
        {"first and last stop with one time each, H:MM", "1,,6:30\n3,6:41,6:42\n5,6:50,\n",
         {{1, at(6, 30), at(6, 30)}, {3, at(6, 41), at(6, 42)}, {5, at(6, 50), at(6, 50)}}},
        {"comments, blank lines, blanks round fields, no last line end",
         "# 系統12 みなと駅前→営業所\n\n  1 , 23:50 , 23:51 \n   \n2,24:05:10,25:00", // past midnight
         {{1, at(23, 50), at(23, 51)}, {2, at(24, 5, 10), at(25, 0)}}},
        {"equal times from stop to stop", "1,7:00,7:00\n2,7:00,7:00\n", {{1, at(7, 0), at(7, 0)}, {2, at(7, 0), at(7, 0)}}},
        {"the last position a route has", "300,7:00,7:00\n301,7:01,\n", {{300, at(7, 0), at(7, 0)}, {301, at(7, 1), at(7, 1)}}},
    };
    for (const GoodCase &c : cases) {
        // The literals are UTF-8 while the parser is given CP932, so they are converted first.
        // This matters for the Japanese comment line; the rows are plain ASCII.
        const TimetableResult result = TimetableFile::parse(Cp932::encode(QString::fromUtf8(c.text)));
        EXPECT_EQ(result.outcome, TimetableOutcome::Loaded) << c.name << ": " << result.message.toStdString();
        EXPECT_EQ(result.stops, c.stops) << c.name;
    }
}

// Editors that save as UTF-8 put a byte order mark first; the timetable's
// text is ASCII but for comments, so such a file must read as it looks.
TEST(TimetableFileTest, AByteOrderMarkAtTheStartIsSkipped)
{
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow; "\xBF1" would be read as one escape.
    const TimetableResult marked = TimetableFile::parse(QByteArray("\xEF\xBB\xBF" "1,7:00,7:00\r\n2,7:05,\r\n"));
    EXPECT_EQ(marked.outcome, TimetableOutcome::Loaded) << marked.message.toStdString();
    EXPECT_EQ(marked.stops, (QList<TimetableStop>{{1, at(7, 0), at(7, 0)}, {2, at(7, 5), at(7, 5)}}));
    // The heading after the mark is CP932 and not valid UTF-8, so the mark must not make the
    // parser reject the rest for its encoding.
    const TimetableResult comment =
        TimetableFile::parse(QByteArray("\xEF\xBB\xBF# ") + Cp932::encode(QStringLiteral("系統12\n")) + "1,7:00,\n2,7:05,\n");
    EXPECT_EQ(comment.outcome, TimetableOutcome::Loaded) << comment.message.toStdString();
    // only at the very start
    const TimetableResult inside = TimetableFile::parse(QByteArray("1,7:00,7:00\n\xEF\xBB\xBF" "2,7:05,\n"));
    EXPECT_EQ(inside.outcome, TimetableOutcome::Refused);
    EXPECT_EQ(inside.line, 2);
}

// A text with one fault, and how the refusal must report it.
struct BadCase
{
    const char *name;
    const char *text;
    int line;
    const char *says; // a part of the message
};

TEST(TimetableFileTest, ABrokenLineIsRefusedWithItsNumberAndNoStops)
{
    // The limits are tested just past their edge: 302 follows the last allowed position 301, and
    // 48:00 the last allowed hour 47. Order is checked within a row and between rows: leaving at
    // 6:35 and arriving at the next stop at 6:34 is blamed on the later line.
    const BadCase cases[] = {
        {"two fields", "1,6:30,6:30\n2,6:40\n", 2, "項目が3つ"},
        {"four fields", "1,6:30,6:30,x\n2,6:40,6:40\n", 1, "項目が3つ"},
        {"position 0", "0,6:30,6:30\n2,6:40,6:40\n", 1, "停留所の位置"},
        {"position past the route's capacity", "1,6:30,6:30\n302,6:40,6:40\n", 2, "停留所の位置"},
        {"position not a number", "1,6:30,6:30\n二,6:40,6:40\n", 2, "停留所の位置"},
        {"position going back", "# heading\n3,6:30,6:30\n2,6:40,6:40\n", 3, "前の行より後"},
        {"position repeated", "1,6:30,6:30\n1,6:40,6:40\n", 2, "前の行より後"},
        {"minutes out of range", "1,6:60,6:30\n2,6:40,6:40\n", 1, "H:MM"},
        {"hour past 47", "1,48:00,48:00\n2,48:10,48:10\n", 1, "H:MM"},
        {"one minute digit", "1,6:3,6:30\n2,6:40,6:40\n", 1, "H:MM"},
        {"not a time", "1,6:30,abc\n2,6:40,6:40\n", 1, "H:MM"},
        {"both times empty", "1,6:30,6:30\n2,,\n", 2, "着も発も空"},
        {"leaving before arriving", "1,6:30,6:29\n2,6:40,6:40\n", 1, "発が着より前"},
        {"arriving before the stop before was left", "1,6:30,6:35\n2,6:34,6:40\n", 2, "前の停留所の発より前"},
        {"one stop only", "1,6:30,6:30\n", 0, "2つ以上"},
        {"nothing but comments", "# 時刻表\n\n", 0, "2つ以上"},
    };
    for (const BadCase &c : cases) {
        const TimetableResult result = TimetableFile::parse(Cp932::encode(QString::fromUtf8(c.text)));
        EXPECT_EQ(result.outcome, TimetableOutcome::Refused) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.says))) << c.name << ": " << result.message.toStdString();
        // Rows read before the fault must not be handed out, so a caller cannot run on half a
        // timetable.
        EXPECT_TRUE(result.stops.isEmpty()) << c.name;
    }
}

TEST(TimetableFileTest, WrittenStopsReadBackAndTheHeadingIsOneCommentLine)
{
    // The positions have gaps, one time has seconds and one lies after midnight, so the round trip
    // covers all three.
    const QList<TimetableStop> stops{{1, at(6, 30), at(6, 30)}, {4, at(6, 41, 15), at(6, 42)}, {9, at(25, 1), at(25, 1)}};
    // The line break in the heading is deliberate. Written as it stands, it would put the second
    // half on a line of its own, which parse would refuse as a row.
    const QByteArray bytes = TimetableFile::encode(stops, QStringLiteral("系統12 みなと駅前→営業所\r\n便 T1"));
    const QString text = Cp932::decode(bytes);
    // CR and LF each become a blank, hence the two blanks before the last part.
    EXPECT_TRUE(text.startsWith(QStringLiteral("# 系統12 みなと駅前→営業所  便 T1\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n4,06:41:15,06:42:00\r\n")));
    // The hour stays 25 and is not turned into 01, which would put this stop before the others
    // when read back.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n9,25:01:00,25:01:00\r\n")));
    const TimetableResult back = TimetableFile::parse(bytes);
    ASSERT_EQ(back.outcome, TimetableOutcome::Loaded) << back.message.toStdString();
    EXPECT_EQ(back.stops, stops);
}

TEST(TimetableFileTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("12tt.csv"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,6:30,6:30\r\n2,6:40,6:40\r\n");
    file.close();
    EXPECT_EQ(TimetableFile::read(good).outcome, TimetableOutcome::Loaded);
    // The folder is passed with its closing slash, and "12" becomes "12tt.csv".
    EXPECT_EQ(TimetableFile::fileName(dir.path() + QStringLiteral("/"), QStringLiteral("12")), good);

    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(good, link));
    // A link is judged by what it points to, here a regular file.
    EXPECT_EQ(TimetableFile::read(link).outcome, TimetableOutcome::Loaded);

    EXPECT_EQ(TimetableFile::read(dir.filePath(QStringLiteral("none.csv"))).outcome, TimetableOutcome::NotRead);
    EXPECT_EQ(TimetableFile::read(dir.path()).outcome, TimetableOutcome::NotRead);
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A read that simply opened the path would stall the whole test run.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(TimetableFile::read(fifo).outcome, TimetableOutcome::NotRead); // and does not hang

    const QString large = dir.filePath(QStringLiteral("large.csv"));
    QFile big(large);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    QByteArray lines = "1,6:30,6:30\r\n2,6:40,6:40\r\n";
    // Two good rows come first and the filler is a comment, so nothing but the size can keep this
    // file from loading.
    lines += QByteArray(TimetableFile::MaxBytes, '#');
    big.write(lines);
    big.close();
    EXPECT_EQ(TimetableFile::read(large).outcome, TimetableOutcome::NotRead);
}

} // namespace
