/*
 * Feeds texts to TicketPluginReader::read and checks the outcome, the detail message and the
 * plug-in that comes back. Good input is the bundled samples and PluginText::minimal(); bad input
 * is mostly that minimal text with one piece replaced, or with one element put in by withElement.
 * The table tests look at bar-code widths and at the exact wording of refusals, while the
 * parameterised RefusedPlugin runs through the kinds of outcome. Samples are also written out by
 * TicketPluginWriter and read again.
 */
#include "tests/QtPrinters.h"
#include "tests/ticket/PluginText.h"

#include "ticket/TicketPluginReader.h"
#include "ticket/TicketPluginWriter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Outcome = TicketPluginOutcome;

TEST(TicketPluginReader, SamplesLoadWithWhatTheyDescribe)
{
    const auto plain = TicketPluginReader::read(PluginText::sample("plain.4SP"));
    ASSERT_TRUE(plain.loaded()) << plain.detail.toStdString();
    EXPECT_EQ(plain.plugin.info.PrevWidth, 220);
    EXPECT_EQ(plain.plugin.info.CanBarcode, 0);
    EXPECT_TRUE(plain.plugin.companies.isEmpty());

    const auto nw7 = TicketPluginReader::read(PluginText::sample("nw7-3corp.4SP"));
    ASSERT_TRUE(nw7.loaded()) << nw7.detail.toStdString();
    EXPECT_EQ(nw7.plugin.info.CorpSwitch, 3);
    EXPECT_EQ(nw7.plugin.companies.size(), 3);
    // The sample keeps its bar code as the last element. The kind is asserted first because
    // std::get throws when the variant holds another one.
    ASSERT_TRUE(std::holds_alternative<TicketBarcode>(nw7.plugin.elements.last()));
    EXPECT_EQ(std::get<TicketBarcode>(nw7.plugin.elements.last()).symbology, BarcodeSymbology::Nw7);

    const auto shortName = TicketPluginReader::read(PluginText::sample("shortname.4SP"));
    ASSERT_TRUE(shortName.loaded()) << shortName.detail.toStdString();
    // A name without a rewrite comes back as it is, even one that shares 中央 with the rewritten
    // name.
    EXPECT_EQ(shortName.plugin.rewrittenStopName(QStringLiteral("県立中央病院前")), QStringLiteral("県病院前"));
    EXPECT_EQ(shortName.plugin.rewrittenStopName(QStringLiteral("中央駅前")), QStringLiteral("中央駅前"));
}

TEST(TicketPluginReader, MinimalPluginTakesTheDefaults)
{
    const auto result = TicketPluginReader::read(PluginText::minimal());
    ASSERT_TRUE(result.loaded()) << result.detail.toStdString();
    PlgInfo expected;
    // Reserved is 1 although the minimal text has no field for it. The comparison covers the whole
    // PlgInfo, so the fields not set here must come out at their defaults.
    expected.Reserved = 1;
    expected.PrevWidth = 200;
    expected.PrevHeight = 80;
    EXPECT_EQ(result.plugin.info, expected);
    EXPECT_TRUE(result.plugin.remarks.isEmpty());
}

TEST(TicketPluginReader, Code128TakesPlaceholdersAndBraces)
{
    // The doubled braces stand for a literal { and }, which Code 128 can print. The box of 200
    // leaves room: with a three-digit route and no stop name the data is the seven characters
    // R001-{}.
    QByteArray text = PluginText::minimal();
    text.replace("\"elements\": []", R"("elements": [{"type": "barcode", "x": 0, "y": 0, "width": 200, "height": 9,
        "symbology": "code128", "data": "R{route:3}-{stop}{{}}"}])");
    const auto result = TicketPluginReader::read(text);
    EXPECT_TRUE(result.loaded()) << result.detail.toStdString();
}

// Declared ahead because the tables below use it before its definition.
QByteArray withElement(const QByteArray &element);
// replace() edits in place, so the cases copy this constant before they change it.
const QByteArray kMinimal = PluginText::minimal();

// A bar code that could never be printed readably in its box, even with
// its shortest data, is refused when the plug-in is chosen, and says why.
TEST(TicketPluginReader, ABarCodeThatCannotFitItsBoxIsRefused)
{
    struct Case { const char *name; const char *symbology; const char *data; int width; bool loads; };
    // The pairs differ in width alone, which shows that the box decides. Six ITF digits take 54
    // modules, and with 4 for the start and 5 for the stop that is 63, over 60 even without
    // margins. NW-7's A001001B takes 81 with its gaps, just over 80. In Code 128 the time alone
    // needs 143 and the letter T adds 11, so 154 does not fit 150. Route, ticket and date need
    // 253, which lies between 240 and 260.
    const Case cases[] = {
        {"fixed Code 128, narrow box", "code128", "LUMICA-0123456789-BUS", 150, false},
        {"the same in a wide box", "code128", "LUMICA-0123456789-BUS", 400, true},
        {"ITF of six digits, narrow box", "itf", "{route:3}{ticket:3}", 60, false},
        {"the same in a wide box", "itf", "{route:3}{ticket:3}", 200, true},
        {"NW-7 route and ticket, narrow box", "nw7", "A{route:3}{ticket:3}B", 80, false},
        {"a stop name whose shortest form fits", "code128", "{stop}", 80, true},
        {"a letter and a stop name, too narrow for the letter alone", "code128", "R{stop}", 60, false},
        // The program always hands a date of ten characters and a time of eight.
        {"route, ticket and date, too narrow for the date", "code128", "R{route:3}-T{ticket:2}-{date}", 240, false},
        {"the same where the date fits", "code128", "R{route:3}-T{ticket:2}-{date}", 260, true},
        {"a time, too narrow for eight characters", "code128", "T{time}", 150, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The width goes in first, then symbology and data in a single arg() call, so nothing
        // inside the data can be taken for a marker.
        const QByteArray element = QStringLiteral(R"({"type": "barcode", "x": 0, "y": 0, "width": %1, "height": 40,
            "symbology": "%2", "data": "%3"})").arg(c.width).arg(QLatin1String(c.symbology), QLatin1String(c.data)).toUtf8();
        const auto result = TicketPluginReader::read(withElement(element));
        EXPECT_EQ(result.loaded(), c.loads) << result.detail.toStdString();
        if (!c.loads) {
            EXPECT_EQ(result.outcome, Outcome::BadField);
            // The message leads with the element's place in the list, counted from 0, and the next
            // check wants it to end with the box's own width, so that an author can compare need
            // and room.
            EXPECT_TRUE(result.detail.contains(QStringLiteral("plugin.elements[0]: data: the bar code needs a box")))
                << result.detail.toStdString();
            EXPECT_TRUE(result.detail.endsWith(QStringLiteral("its box is %1").arg(c.width))) << result.detail.toStdString();
        }
    }
}

// A refusal names what is wrong as the author would look for it: a field
// missing (and the unknown one beside it that was meant to be it), a value
// out of range, a placeholder that a bar code cannot carry.
TEST(TicketPluginReader, ARefusalSaysWhatIsWrong)
{
    // The box is 200 wide for these short data, so the refusal is about what the data contains and
    // not about its length.
    const auto barcode = [](const char *symbology, const char *data) {
        return withElement(QStringLiteral(R"({"type": "barcode", "x": 0, "y": 0, "width": 200, "height": 40,
            "symbology": "%1", "data": "%2"})").arg(QLatin1String(symbology), QLatin1String(data)).toUtf8());
    };
    struct Case { const char *name; QByteArray bytes; const char *detail; };
    // The detail is compared whole, so a change of wording in the reader has to be made here too.
    // A mistyped name breaks two rules at once, a required field missing and an unknown one
    // present; the missing one is reported, with the unknown one as a hint. An unknown field with
    // nothing missing is reported by itself. Where a field is cut out, its comma goes with it, so
    // the text stays valid JSON and the refusal is BadField, not Malformed.
    const Case cases[] = {
        {"a mistyped required field", QByteArray(kMinimal).replace("\"previewWidth\"", "\"prevewWidth\""),
         "plugin.info.previewWidth: missing (unknown field beside it: prevewWidth)"},
        {"a required field left out", QByteArray(kMinimal).replace(", \"previewHeight\": 80", ""),
         "plugin.info.previewHeight: missing"},
        {"no elements", QByteArray(kMinimal).replace(", \"elements\": []", ""), "plugin.elements: missing"},
        {"no info", PluginText::minimal().replace(R"("info": {"previewWidth": 200, "previewHeight": 80},)", ""),
         "plugin.info: missing"},
        {"an element's data mistyped",
         withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 200, "height": 40, "symbology": "itf", "dat": "1"})"),
         "plugin.elements[0].data: missing (unknown field beside it: dat)"},
        {"a value out of range", QByteArray(kMinimal).replace("\"previewWidth\": 200", "\"previewWidth\": 0"),
         "plugin.info.previewWidth: expected an integer from 1 to 1000"},
        {"an unknown field alone", PluginText::minimal("\"canFly\": 1"), "plugin.info.canFly: unknown field"},
        {"a stop name in NW-7", barcode("nw7", "A{stop}B"),
         "plugin.elements[0]: data: {stop} gives the stop name, which NW-7 cannot print (it takes digits, "
         "- $ : / . +, one of A B C D at each end, and {route}, {ticket}, {row})"},
        {"a date in ITF", barcode("itf", "{route:3}{date:yyyyMMdd}"),
         "plugin.elements[0]: data: {date:yyyyMMdd} gives the date as text, which ITF cannot print (it takes "
         "digits and {route}, {ticket}, {row})"},
        {"a letter in ITF", barcode("itf", "R{route}"), "plugin.elements[0]: data: 'R' cannot be printed in this bar code"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = TicketPluginReader::read(c.bytes);
        EXPECT_EQ(result.outcome, Outcome::BadField);
        EXPECT_EQ(result.detail, QString::fromUtf8(c.detail)) << result.detail.toStdString();
    }
}

// Compares the plug-ins and not the texts, so the writer is free to lay out its JSON differently
// from the sample. What it must not do is drop or alter a value the reader takes in.
TEST(TicketPluginReader, WrittenPluginsReadBackEqual)
{
    for (const char *name : {"plain.4SP", "nw7-3corp.4SP", "shortname.4SP"}) {
        const auto first = TicketPluginReader::read(PluginText::sample(name));
        ASSERT_TRUE(first.loaded()) << name;
        const auto again = TicketPluginReader::read(TicketPluginWriter::write(first.plugin));
        ASSERT_TRUE(again.loaded()) << name << again.detail.toStdString();
        EXPECT_EQ(again.plugin, first.plugin) << name;
    }
}

struct RefusedCase
{
    // Becomes part of the test's name, where GoogleTest allows letters, digits and underscores but
    // no blanks, and it must not occur twice in the list.
    const char *name;
    // Held as a QByteArray because some inputs contain zero bytes or are not valid UTF-8.
    QByteArray bytes;
    Outcome outcome;
    // GoogleTest prints a parameter through this function, so its output shows the short name and
    // not the bytes, which run to over a mebibyte in one case.
    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }
};

class RefusedPlugin : public testing::TestWithParam<RefusedCase>
{
};

// A refusal has to do three things: give the right outcome, say something in the detail, and hand
// back a plug-in equal to an empty one, so that no half-read values reach a caller.
TEST_P(RefusedPlugin, IsNotAPlugin)
{
    const auto result = TicketPluginReader::read(GetParam().bytes);
    EXPECT_EQ(result.outcome, GetParam().outcome) << result.detail.toStdString();
    EXPECT_FALSE(result.detail.isEmpty());
    EXPECT_EQ(result.plugin, TicketPlugin{});
}

// Puts the element into the empty list of the minimal plug-in, which makes it elements[0], the
// place the messages name. The search text must match PluginText::minimal() to the blank; without
// a match replace() changes nothing and the plain, valid plug-in would come back.
QByteArray withElement(const QByteArray &element)
{
    QByteArray text = PluginText::minimal();
    return text.replace("\"elements\": []", "\"elements\": [" + element + "]");
}

// The first cases stop before any field is looked at. NativeCode has the byte 0x90 with no lead
// byte before it, so it is not UTF-8; broken JSON and a top-level array are Malformed; an object
// without the format mark is NotAPlugin. A version of 2 is unknown, and so is "1" given as text.
// In OverOneMebibyte the remarks alone are 1,048,576 bytes, so the text around them takes it over
// the limit. The others are well-formed plug-ins with one field, placeholder or bar code that
// breaks a rule, hence BadField.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPlugin,
    testing::Values(
        RefusedCase{"Empty", "", Outcome::Malformed},
        RefusedCase{"Truncated", kMinimal.left(kMinimal.size() / 2), Outcome::Malformed},
        RefusedCase{"ArrayNotObject", "[1, 2]", Outcome::Malformed},
        RefusedCase{"NativeCode", QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8), Outcome::NotUtf8},
        RefusedCase{"OtherJson", R"({"name": "x"})", Outcome::NotAPlugin},
        RefusedCase{"UnknownVersion", QByteArray(kMinimal).replace("\"version\": 1", "\"version\": 2"),
                    Outcome::UnknownVersion},
        RefusedCase{"VersionAsText", QByteArray(kMinimal).replace("\"version\": 1", "\"version\": \"1\""),
                    Outcome::UnknownVersion},
        RefusedCase{"OverOneMebibyte",
                    PluginText::minimal({}, "\"remarks\": \"" + QByteArray(1024 * 1024, 'a') + "\""),
                    Outcome::TooLarge},
        RefusedCase{"WidthZero", QByteArray(kMinimal).replace("\"previewWidth\": 200", "\"previewWidth\": 0"),
                    Outcome::BadField},
        RefusedCase{"WidthFractional",
                    QByteArray(kMinimal).replace("\"previewWidth\": 200", "\"previewWidth\": 200.5"),
                    Outcome::BadField},
        RefusedCase{"HeightMissing", QByteArray(kMinimal).replace(", \"previewHeight\": 80", ""), Outcome::BadField},
        RefusedCase{"FlagOutOfRange", PluginText::minimal("\"canDate\": 256"), Outcome::BadField},
        RefusedCase{"NegativeCorpSwitch", PluginText::minimal("\"corpSwitch\": -1"), Outcome::BadField},
        RefusedCase{"UnknownInfoField", PluginText::minimal("\"canFly\": 1"), Outcome::BadField},
        RefusedCase{"UnknownTopField", PluginText::minimal({}, "\"code\": \"rm -rf /\""), Outcome::BadField},
        RefusedCase{"CompanyNotText", PluginText::minimal({}, "\"companies\": [1]"), Outcome::BadField},
        RefusedCase{"SameStopTwice",
                    PluginText::minimal({}, R"("stopNames": [{"from": "a", "to": "b"}, {"from": "a", "to": "c"}])"),
                    Outcome::BadField},
        RefusedCase{"UnknownElement", withElement(R"({"type": "script", "x": 0, "y": 0, "width": 1, "height": 1})"),
                    Outcome::BadField},
        RefusedCase{"UnknownPlaceholder",
                    withElement(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 9, "text": "{fare}"})"),
                    Outcome::BadField},
        RefusedCase{"PaddedStopName",
                    withElement(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 9, "text": "{stop:3}"})"),
                    Outcome::BadField},
        RefusedCase{"LoneBrace",
                    withElement(R"({"type": "text", "x": 0, "y": 0, "width": 9, "height": 9, "text": "a}b"})"),
                    Outcome::BadField},
        RefusedCase{"ItfWithLetters", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                    "symbology": "itf", "data": "R{route}"})"),
                    Outcome::BadField},
        RefusedCase{"ItfWithStopName", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                    "symbology": "itf", "data": "{stop}"})"),
                    Outcome::BadField},
        RefusedCase{"Nw7WithoutStartLetter", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9,
                    "height": 9, "symbology": "nw7", "data": "{route}B"})"),
                    Outcome::BadField},
        RefusedCase{"Nw7WithNothingBetween", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9,
                    "height": 9, "symbology": "nw7", "data": "AB"})"),
                    Outcome::BadField},
        RefusedCase{"Nw7LetterInside", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9,
                    "height": 9, "symbology": "nw7", "data": "A{route}C{ticket}B"})"),
                    Outcome::BadField},
        RefusedCase{"Code128Kanji", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9,
                    "height": 9, "symbology": "code128", "data": "系統{route}"})"),
                    Outcome::BadField},
        RefusedCase{"BarcodeDataTooLong", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9,
                    "height": 9, "symbology": "code128", "data": "123456789012345678901234567890123"})"),
                    Outcome::BadField},
        RefusedCase{"UnknownSymbology", withElement(R"({"type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                    "symbology": "qr", "data": "1"})"),
                    Outcome::BadField}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
