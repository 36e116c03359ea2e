/*
 * Runs the TICKETSHOT program with --check on plug-in files and compares its exit code and output
 * with the expected verdict. Faulty files are made by editing the text of PluginText::minimal()
 * and saving it in a temporary directory, so every fault goes through a real file and a real
 * process. A refusal means exit code 1 with the reason on standard error; an accepted file means 0
 * with the verdict, and any left-off bar codes, on standard output.
 */
#include "tests/QtPrinters.h"
#include "tests/ticket/PluginText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The outcome of one run. The exit code starts at -1, which neither the expected 0 nor the
// expected 1 matches, so a tool that did not finish fails the test.
struct CheckRun
{
    int exitCode = -1;
    QString out, err;
};

CheckRun check(const QString &plugin)
{
    QProcess tool;
    tool.start(QStringLiteral(TICKETSHOT), {QStringLiteral("--check"), plugin});
    CheckRun run;
    // Also false when the program cannot be started; the run then keeps -1 and empty texts. The
    // limit is 30 seconds.
    if (!tool.waitForFinished(30000))
        return run;
    run.exitCode = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// An author checks a plug-in: a good one passes; each kind of refused file
// is named with its reason (and where JSON says, its line and column).
TEST(TicketShotCheck, SaysWhyAFileIsNotAPlugin)
{
    QTemporaryDir dir;
    // Each case edits its own copy, because replace() changes the array in place. A search text
    // that is not found leaves the plug-in valid, so the cases depend on the exact spelling and
    // spacing of minimal().
    const QByteArray minimal = PluginText::minimal();
    // The reason is only a part of the expected message; the path and the common prefix are
    // checked apart from it. The bar code reasons give modules plus 20 for the quiet zones: 83 is
    // 63 modules, 253 is 233.
    struct Case { const char *name; QByteArray bytes; QString reason; };
    const Case cases[] = {
        {"unknown field", QByteArray(minimal).replace("\"previewHeight\": 80", "\"previewHeight\": 80, \"prevewWidth\": 200"),
         QStringLiteral("plugin.info.prevewWidth: unknown field")},
        {"a mistyped required field", QByteArray(minimal).replace("\"previewWidth\"", "\"prevewWidth\""),
         QStringLiteral("plugin.info.previewWidth: missing (unknown field beside it: prevewWidth)")},
        {"JSON error", "{\"format\": \"lumica-ticket-plugin\",\n  \"version\": 1,\n  \"info\": {\"previewWidth\" 200}}",
         QStringLiteral("line 3, column 28: missing name separator")},
        {"not UTF-8", QByteArray(minimal).replace("}, \"elements\"", ", \"x\": \"\xff\"}, \"elements\""),
         QStringLiteral("not UTF-8")},
        {"not an object", "[1]", QStringLiteral("not a JSON object")},
        {"no format tag", QByteArray(minimal).replace("lumica-ticket-plugin", "other"),
         QStringLiteral("no \"format\": \"lumica-ticket-plugin\"")},
        {"another version", QByteArray(minimal).replace("\"version\": 1", "\"version\": 2"),
         QStringLiteral("version not 1")},
        {"too large", QByteArray(1024 * 1024 + 1, ' '), QStringLiteral("larger than 1 MiB")},
        {"a bar code too wide for its box",
         QByteArray(minimal).replace("\"elements\": []", R"("elements": [{"type": "barcode", "x": 0, "y": 0,
             "width": 60, "height": 30, "symbology": "itf", "data": "{route:3}{ticket:3}"}])"),
         QStringLiteral("plugin.elements[0]: data: the bar code needs a box 83 pixels wide")},
        {"a bar code too wide for its box with the date the program hands",
         QByteArray(minimal).replace("\"elements\": []", R"("elements": [{"type": "barcode", "x": 0, "y": 0,
             "width": 240, "height": 30, "symbology": "code128", "data": "R{route:3}-T{ticket:2}-{date}"}])"),
         QStringLiteral("plugin.elements[0]: data: the bar code needs a box 253 pixels wide")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter goes up before use, so the files are p1.4SP, p2.4SP and so on, one for each
        // case.
        const QString path = dir.filePath(QStringLiteral("p%1.4SP").arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out the buffered bytes, which the other process could otherwise miss.
        file.close();
        const CheckRun run = check(path);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(path + QStringLiteral(": not a ticket plug-in: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
    // This path is never created, so the reason is about the file and not its contents.
    const CheckRun missing = check(dir.filePath(QStringLiteral("gone.4SP")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("not a readable regular file"))) << missing.err.toStdString();

    const CheckRun good = check(PluginText::samplePath("nw7-3corp.4SP"));
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_TRUE(good.out.endsWith(QStringLiteral(": a ticket plug-in\n")));
}

// A plug-in whose bar code fits at some stops only loads, and the check says
// at which lengths of the data it is left off.
TEST(TicketShotCheck, SaysWhereABarCodeIsLeftOff)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stop.4SP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The box comes first, so the bar code is elements[1] in the expected message.
    file.write(PluginText::minimal().replace("\"elements\": []", R"("elements": [
        {"type": "box", "x": 0, "y": 0, "width": 200, "height": 80},
        {"type": "barcode", "x": 0, "y": 0, "width": 240, "height": 30, "symbology": "code128",
         "data": "R{route:3}-T{ticket:2}-{stop}"}])"));
    file.close();
    const CheckRun run = check(path);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared: the verdict line, then one line for the limit, each led by the
    // path. Being left off at some stops does not change the exit code.
    EXPECT_EQ(run.out, path + QStringLiteral(": a ticket plug-in\n") + path +
                           QStringLiteral(": plugin.elements[1]: the bar code is left off where {stop} has 2 "
                                          "characters or more (kana or kanji)\n"))
        << run.out.toStdString();

    // An exact match here also proves that no left-off line follows the verdict.
    const CheckRun sample = check(PluginText::samplePath("nw7-3corp.4SP"));
    EXPECT_EQ(sample.out, PluginText::samplePath("nw7-3corp.4SP") + QStringLiteral(": a ticket plug-in\n"))
        << "its NW-7 code fits every stop";
}

} // namespace
