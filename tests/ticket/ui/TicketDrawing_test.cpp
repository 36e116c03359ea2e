/*
 * Draws tickets with LK4_DrawSeiriken into a white QImage and judges them by what comes out: the
 * result, the stop name handed back, the pixels that are no longer white, and the text zbarimg
 * reads from the bars. Plug-ins are either sample files or small texts built by oneBarcode and
 * written to a temporary folder. Every drawing goes through draw, which fixes the date and time so
 * that two pictures differ only by the arguments a test varies. The tests that scan are skipped
 * where zbarimg is not installed.
 */
#include "tests/ticket/PluginText.h"
#include "tests/ticket/ui/Zbar.h"

#include "ticket/ui/LK4PluginUi.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// What one call leaves behind. The stop name goes in as given and may come back changed; result is
// 1 for a drawn ticket and 0 when the plug-in could not be used.
struct Drawn
{
    QImage image;
    QString stopName;
    std::int32_t result = 0;
};

// Starts from a white RGB32 picture, so every pixel that differs from opaque white counts as ink.
// The default of 300 x 150 is larger than each sample's preview size, which leaves a margin where
// stray ink would show. The one ticket number fills both ticket arguments.
Drawn draw(const QString &plugin, const QString &stop, std::int32_t route, std::int16_t ticket, std::int16_t company,
           QSize size = {300, 150})
{
    Drawn drawn{QImage(size, QImage::Format_RGB32), stop, 0};
    drawn.image.fill(Qt::white);
    QString date = QStringLiteral("04-09-2009");
    drawn.result = LK4_DrawSeiriken(plugin, &drawn.image, drawn.stopName, date, QStringLiteral("08:15:00"), route,
                                    ticket, ticket, company);
    return drawn;
}

// The size is exclusive: for 220 x 93 the last pixel inside is (219, 92). Ink at x = 220 or at y =
// 93 makes the answer false.
bool whiteOutside(const QImage &image, const QSize &inside)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x >= inside.width() || y >= inside.height()) && image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

bool anyInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST(TicketDrawing, SamplesDrawInsideTheirPreviewSize)
{
    for (const auto &[name, size] : {std::pair{"plain.4SP", QSize(220, 93)}, std::pair{"nw7-3corp.4SP", QSize(220, 112)},
                                     std::pair{"shortname.4SP", QSize(220, 93)}}) {
        const Drawn drawn = draw(PluginText::samplePath(name), QStringLiteral("中央駅前"), 12, 1, 0);
        EXPECT_EQ(drawn.result, 1) << name;
        // Needed beside the next check, which a blank picture would pass as well.
        EXPECT_TRUE(anyInk(drawn.image)) << name;
        EXPECT_TRUE(whiteOutside(drawn.image, size)) << name;
    }
}

TEST(TicketDrawing, NotAPluginDrawsNothing)
{
    const Drawn drawn = draw(QStringLiteral("/nonexistent/x.4SP"), QStringLiteral("中央駅前"), 12, 1, 0);
    EXPECT_EQ(drawn.result, 0);
    EXPECT_FALSE(anyInk(drawn.image));
    EXPECT_EQ(drawn.stopName, QStringLiteral("中央駅前"));
}

// The shortname sample prints one of the two names shortened and leaves the other, which shows
// that only some names are replaced. The plain sample hands the long name back unchanged.
TEST(TicketDrawing, StopNameComesBackAsPrinted)
{
    EXPECT_EQ(draw(PluginText::samplePath("shortname.4SP"), QStringLiteral("ニュータウン中央"), 12, 9, 0).stopName,
              QStringLiteral("NT中央"));
    EXPECT_EQ(draw(PluginText::samplePath("shortname.4SP"), QStringLiteral("文化会館"), 12, 5, 0).stopName,
              QStringLiteral("文化会館"));
    EXPECT_EQ(draw(PluginText::samplePath("plain.4SP"), QStringLiteral("ニュータウン中央"), 12, 9, 0).stopName,
              QStringLiteral("ニュータウン中央"));
}

TEST(TicketDrawing, CompanyIndexChoosesTheName)
{
    const QString plugin = PluginText::samplePath("nw7-3corp.4SP");
    const QImage first = draw(plugin, QStringLiteral("中央駅前"), 12, 1, 0).image;
    EXPECT_NE(draw(plugin, QStringLiteral("中央駅前"), 12, 1, 2).image, first);
    // An index below zero draws the same picture as index 0. For 40, beyond the sample's three
    // names, the test asks only that the call comes back with a picture of the usual size.
    EXPECT_EQ(draw(plugin, QStringLiteral("中央駅前"), 12, 1, -1).image, first);
    EXPECT_EQ(draw(plugin, QStringLiteral("中央駅前"), 12, 1, 40).image.size(), first.size());
}

struct ScanCase
{
    const char *name;
    // Either the file name of a sample or the whole text of a plug-in; a leading brace tells the
    // test which it is.
    QByteArray plugin;
    std::int32_t route;
    std::int16_t ticket;
    QString expected;
    friend void PrintTo(const ScanCase &c, std::ostream *os) { *os << c.name; }
};

class ScannedTicket : public testing::TestWithParam<ScanCase>
{
};

// A plug-in with a single bar code, 200 x 50 pixels with its top at row 10, so its bars fill rows
// 10 to 59. The data goes into the JSON unescaped and must hold no quotes or backslashes.
QByteArray oneBarcode(const char *symbology, const char *data)
{
    return PluginText::minimal({}).replace(
        "\"elements\": []",
        QByteArray(R"("elements": [{"type": "barcode", "x": 0, "y": 10, "width": 200, "height": 50, "symbology": ")") +
            symbology + "\", \"data\": \"" + data + "\"}]");
}

// What a scanner reads from the drawn ticket is the data the bar code was built from.
TEST_P(ScannedTicket, DecodesToItsData)
{
    if (!Zbar::available())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const ScanCase &c = GetParam();
    QTemporaryDir dir;
    QString path = QString::fromLatin1(c.name);
    if (!c.plugin.startsWith('{')) {
        path = PluginText::samplePath(c.plugin.constData());
    } else {
        path = dir.filePath(QStringLiteral("code.4SP"));
        // The file is closed at the end of this block, so its text is on disk before draw opens
        // it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(c.plugin);
    }
    const Drawn drawn = draw(path, QStringLiteral("中央駅前"), c.route, c.ticket, 0);
    ASSERT_EQ(drawn.result, 1);
    // The whole list is compared, so a second code found in the picture fails the test too. The
    // expected text begins with the scanner's name for the symbology.
    EXPECT_EQ(Zbar::decode(drawn.image), QStringList{c.expected});
}

// The first and last row holding ink, {-1, -1} for a white picture.
std::pair<int, int> inkRows(const QImage &image)
{
    // The first row is set once and the last moves down with each inked row. One inked pixel
    // settles a row, hence the break.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// A bar code is drawn whole, quiet zones and all, or not at all: at a stop
// whose data makes it too wide for its box the box says so in its place
// (one line of text in its middle, no bars), a stop whose data the symbology
// cannot hold goes without it, and a module asked for that would not fit
// gives way to the widest that does.
TEST(TicketDrawing, ABarCodeIsDrawnWholeOrNotAtAll)
{
    if (!Zbar::available())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    QTemporaryDir dir;
    auto write = [&dir](const char *name, const QByteArray &text) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const QString byStop = write("stop.4SP", oneBarcode("code128", "{stop}"));
    // R12-9 takes 90 modules in Code 128, or 110 with the usual quiet zones of ten on each side.
    // At module 3 that is 330 pixels, against a box of 200.
    const QString wideModule =
        write("module.4SP", oneBarcode("code128", "R{route}-{ticket}").replace("\"height\": 50", "\"height\": 50, \"module\": 3"));
    // ITF holds digits only, so the minus sign of ticket -5 cannot be encoded.
    const QString itf = write("itf.4SP", oneBarcode("itf", "{ticket:4}"));
    enum class Box { Code, SaysItDoesNotFit, White };
    struct Case { const char *name; QString plugin; QString stop; std::int16_t ticket; QStringList read; Box box; };
    const Case cases[] = {
        {"a short name fits", byStop, QStringLiteral("A1"), 9, {QStringLiteral("CODE-128:A1")}, Box::Code},
        {"four stop names do not: the box says so", byStop, QStringLiteral("NORTH-GATE SOUTH-PARK EAST-HILL WEST"), 9,
         {}, Box::SaysItDoesNotFit},
        {"a name too long for Code 128 at all: the box says so", byStop, QString(60, u'駅'), 9, {}, Box::SaysItDoesNotFit},
        {"a negative ticket number in ITF: left out", itf, QStringLiteral("A1"), -5, {}, Box::White},
        {"module 3 would not fit: the widest that does", wideModule, QStringLiteral("中央駅前"), 9,
         {QStringLiteral("CODE-128:R12-9")}, Box::Code},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn drawn = draw(c.plugin, c.stop, 12, c.ticket, 0);
        // The result is 1 in all five cases: a bar code that is left out or replaced by text does
        // not make the drawing fail.
        ASSERT_EQ(drawn.result, 1);
        EXPECT_EQ(Zbar::decode(drawn.image), c.read);
        const auto [top, bottom] = inkRows(drawn.image);
        switch (c.box) {
        case Box::Code: // bars from the box's top (10) to its bottom (59)
            EXPECT_EQ(top, 10);
            EXPECT_EQ(bottom, 59);
            break;
        case Box::SaysItDoesNotFit: // a line of text in the middle
            // The box covers rows 10 to 59. Ink that stays within rows 21 to 49 cannot be
            // full-height bars, and a span of more than five rows rules out a mere line.
            EXPECT_GT(top, 20);
            EXPECT_LT(bottom, 50);
            EXPECT_GT(bottom - top, 5);
            break;
        case Box::White:
            EXPECT_EQ(top, -1);
            break;
        }
    }
}

// The expected texts follow from route and ticket. NW-7 is reported as Codabar, and its start and
// stop letters are read along: route 35 and ticket 7 in C{route}{ticket:2}D give C3507D. With
// {route:3}{ticket:3} they give 035007; ITF encodes digits in pairs, so the padded widths have to
// add up to an even count.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, ScannedTicket,
    testing::Values(ScanCase{"SampleNw7", "nw7-3corp.4SP", 12, 4, QStringLiteral("Codabar:A012004B")},
                    ScanCase{"SampleItf", "shortname.4SP", 108, 37, QStringLiteral("I2/5:01080037")},
                    ScanCase{"Nw7AutoModule", oneBarcode("nw7", "C{route}{ticket:2}D"), 35, 7,
                             QStringLiteral("Codabar:C3507D")},
                    ScanCase{"ItfAutoModule", oneBarcode("itf", "{route:3}{ticket:3}"), 35, 7,
                             QStringLiteral("I2/5:035007")},
                    ScanCase{"Code128", oneBarcode("code128", "R{route}-{ticket}"), 12, 9,
                             QStringLiteral("CODE-128:R12-9")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
