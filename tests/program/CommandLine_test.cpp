/*
 * Hands argument lists to CommandLine::refusal and CommandLine::verbose and checks what comes
 * back, without starting a process. refusal returns an empty optional when the start may go on and
 * otherwise the message for the user. One loop runs the table, so a new rule about arguments is
 * tested by adding a row.
 */
#include "program/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Which command lines start the program and which are refused before any
// window opens, and with what message.
TEST(CommandLine, AnArgumentNeitherOursNorQtsIsRefused)
{
    // A null refusal means the arguments are accepted. Otherwise it is the beginning of the
    // expected message.
    const struct { const char *name; QStringList arguments; const char *refusal; } cases[] = {
        {"nothing", {}, nullptr},
        {"Qt's platform with its value", {"-platform", "offscreen"}, nullptr},
        {"Qt's options with two dashes", {"--platform", "offscreen", "--style", "fusion"}, nullptr},
        {"Qt's NAME=VALUE form", {"-style=fusion", "-platformtheme=gtk3"}, nullptr},
        {"Qt's flags", {"-reverse", "-nograb", "-sync"}, nullptr},
        {"a display", {"-display", ":1"}, nullptr},
        {"ours", {"--verbose"}, nullptr},
        {"a recording", {"--record", "r.mp4", "--route", "12", "--autorun", "--speed", "60"}, nullptr},
        {"an unknown option", {"--bogus"}, "482: unknown option '--bogus'\nTry '482 --help' for the options.\n"},
        {"an unknown one after good ones", {"-platform", "xcb", "--verbose", "-x"}, "482: unknown option '-x'\n"},
        {"a loose argument", {"12.hy3"}, "482: unexpected argument '12.hy3'\n"},
        {"a flag given a value", {"-reverse=1"}, "482: unknown option '-reverse=1'\n"},
        {"a value option at the end", {"-platform"}, "482: -platform needs a value\n"},
        {"a recording option at the end", {"--route"}, "482: --route needs a value\n"},
        {"a lone dash", {"-"}, "482: unknown option '-'\n"},
        {"an option's value is not taken for an option", {"-title", "--bogus"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> refusal = CommandLine::refusal(QStringLiteral("482"), c.arguments);
        if (!c.refusal) {
            // The message is streamed only if the expectation fails, that is when refusal holds a
            // value, so the dereference never meets an empty optional.
            EXPECT_FALSE(refusal.has_value()) << refusal->toStdString();
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        // Comparing the beginning lets a row leave out the hint after the first line. The
        // '--bogus' row spells that hint out.
        EXPECT_TRUE(refusal->startsWith(c.refusal)) << refusal->toStdString();
    }
}

TEST(CommandLine, VerboseOnlyWhenAsked)
{
    EXPECT_TRUE(CommandLine::verbose({"-platform", "xcb", "--verbose"}));
    EXPECT_FALSE(CommandLine::verbose({"-platform", "xcb"}));
    EXPECT_FALSE(CommandLine::verbose({"-title", "x"}));
}

} // namespace
