/*
 * Checks how TicketFields::fill puts a ticket's values into a template and which templates
 * templateError turns down. Date and time are held as texts; they are taken apart only when a
 * placeholder names a format and are otherwise printed as handed over.
 */
#include "ticket/TicketFields.h"

#include <gtest/gtest.h>

namespace {

TicketFields fields()
{
    TicketFields f;
    f.stop = QStringLiteral("市役所前");
    f.date = QStringLiteral("04-09-2009");
    f.time = QStringLiteral("08:15:00");
    f.route = 12;
    f.ticket = 3;
    f.row = 3;
    f.company = QStringLiteral("ルミカ交通");
    return f;
}

TEST(TicketFields, PlaceholdersAndPadding)
{
    EXPECT_EQ(fields().fill(QStringLiteral("{company} {stop} {date} {time}")),
              QStringLiteral("ルミカ交通 市役所前 04-09-2009 08:15:00"));
    EXPECT_EQ(fields().fill(QStringLiteral("A{route:3}{ticket:3}B")), QStringLiteral("A012003B"));
    // The number is a least width: route 12 stays 12 at width 1 and becomes 012 at width 3.
    EXPECT_EQ(fields().fill(QStringLiteral("{row}/{route:1}")), QStringLiteral("3/12"));
    EXPECT_EQ(fields().fill(QStringLiteral("{{route}}")), QStringLiteral("{route}"));
    TicketFields negative = fields();
    negative.ticket = -7;
    // The sign comes on top of the width, so -7 at width 3 takes four characters.
    EXPECT_EQ(negative.fill(QStringLiteral("{ticket:3}")), QStringLiteral("-007"));
}

// Dates and times as real 整理券 print them; the bare placeholders keep the
// texts they are handed.
TEST(TicketFields, DatesAndTimesInTheirFormats)
{
    struct Case { const char *templ; QString date; QString time; QString printed; };
    // Dates come month first (04-09-2009 is 9 April) or as yyyy/MM/dd. The era cases sit on the
    // days of change: 30 April 2019 is still 平成31年, the next day is 令和元年, and a day before 8
    // January 1989 falls back to the western year.
    const Case cases[] = {
        {"{date:yyyy/MM/dd}", "12-31-2026", "07:20:05", "2026/12/31"},
        {"{date:M月d日}", "12-31-2026", "07:20:05", "12月31日"},
        {"{date:era}", "12-31-2026", "07:20:05", "令和8年12月31日"},
        {"{date:yy.MM.dd}", "04-09-2009", "07:20:05", "09.04.09"},
        {"the fixed date, month and day", "2009/04/09", "07:20:05", "the fixed date, month and day"},
        {"{date:M月d日}", "2009/04/09", "07:20:05", "4月9日"},
        {"{date:era}", "05-01-2019", "07:20:05", "令和元年5月1日"},
        {"{date:era}", "04-30-2019", "07:20:05", "平成31年4月30日"},
        {"{date:era}", "01-08-1989", "07:20:05", "平成元年1月8日"},
        {"{date:era}", "01-07-1989", "07:20:05", "1989年1月7日"},
        {"{time:HH:mm}", "12-31-2026", "07:20:05", "07:20"},
        {"{time:H時m分}", "12-31-2026", "07:20:05", "7時20分"},
        {"{time:HH:mm:ss}", "12-31-2026", "23:59:09", "23:59:09"},
        {"{date} {time}", "12-31-2026", "07:20:05", "12-31-2026 07:20:05"},
        {"not a date the program hands over: as it is", "someday", "soon", "not a date the program hands over: as it is"},
        {"{date:yyyy/MM/dd} {time:HH:mm}", "someday", "soon", "someday soon"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templ);
        TicketFields f = fields();
        f.date = c.date;
        f.time = c.time;
        // The template is judged without the values, so it passes even where the date is
        // "someday"; fill then prints that text unchanged.
        ASSERT_TRUE(TicketFields::templateError(QString::fromUtf8(c.templ)).isEmpty());
        EXPECT_EQ(f.fill(QString::fromUtf8(c.templ)), c.printed) << f.fill(QString::fromUtf8(c.templ)).toStdString();
    }
}

TEST(TicketFields, MalformedTemplatesAreNamed)
{
    EXPECT_TRUE(TicketFields::templateError(QStringLiteral("{stop} {{x}}")).isEmpty());
    // Widths 0 and 11 are out of range, a format's letters must suit its own placeholder, and
    // "era" is for dates only and in lower case.
    for (const char *bad : {"{", "}", "{fare}", "{stop:2}", "{route:0}", "{route:11}", "{route:x}", "{ route}",
                            "{date:}", "{date:yyyy/QQ}", "{date:HH}", "{time:yyyy}", "{time:era}", "{date:Era}",
                            "{company:yyyy}"})
        EXPECT_FALSE(TicketFields::templateError(QLatin1String(bad)).isEmpty()) << bad;
    // fill leaves an unknown placeholder standing.
    EXPECT_EQ(fields().fill(QStringLiteral("{fare}")), QStringLiteral("{fare}"));
}

} // namespace
