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
    EXPECT_EQ(fields().fill(QStringLiteral("{row}/{route:1}")), QStringLiteral("3/12"));
    EXPECT_EQ(fields().fill(QStringLiteral("{{route}}")), QStringLiteral("{route}"));
    TicketFields negative = fields();
    negative.ticket = -7;
    EXPECT_EQ(negative.fill(QStringLiteral("{ticket:3}")), QStringLiteral("-007"));
}

TEST(TicketFields, MalformedTemplatesAreNamed)
{
    EXPECT_TRUE(TicketFields::templateError(QStringLiteral("{stop} {{x}}")).isEmpty());
    for (const char *bad : {"{", "}", "{fare}", "{stop:2}", "{route:0}", "{route:11}", "{route:x}", "{ route}"})
        EXPECT_FALSE(TicketFields::templateError(QLatin1String(bad)).isEmpty()) << bad;
    EXPECT_EQ(fields().fill(QStringLiteral("{fare}")), QStringLiteral("{fare}"));
}

} // namespace
