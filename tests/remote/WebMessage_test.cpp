/*
 * Feeds a table of texts to WebMessage::parse and checks which kind of message comes out, along
 * with the one text that belongs to that kind. Each row runs as a test of its own, and most rows
 * are texts that must be refused with a stated reason.
 */
#include "remote/WebMessage.h"

#include <gtest/gtest.h>

namespace {

// Passed to parse() as the known actions: "stepNext" is among them and "setOption" is not, which
// the UnknownAction row relies on.
const QStringList kActions{QStringLiteral("stepNext"), QStringLiteral("reset")};

struct MessageCase
{
    const char *name;
    QByteArray text;
    WebMessage::Kind kind;
    const char *value;  // token, action or reason
};

class WebMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(WebMessageTest, ReadsOnlyWhatADeviceMaySend)
{
    const MessageCase &c = GetParam();
    const WebMessage message = WebMessage::parse(c.text, kActions);
    EXPECT_EQ(message.kind, c.kind);
    // The expected kind, not the parsed one, picks the field to compare.
    const QString value = c.kind == WebMessage::Kind::Hello   ? message.token
                          : c.kind == WebMessage::Kind::Press ? message.action
                                                              : message.reason;
    EXPECT_EQ(value, QString::fromUtf8(c.value));
}

// The TooLong row is a valid press but for its padding: MaxBytes of 'x' plus the JSON around them
// must exceed the limit. Names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, WebMessageTest,
    ::testing::Values(
        MessageCase{"Hello", R"({"type":"hello","token":"ab12"})", WebMessage::Kind::Hello, "ab12"},
        MessageCase{"Press", R"({"type":"press","action":"stepNext"})", WebMessage::Kind::Press, "stepNext"},
        MessageCase{"UnknownAction", R"({"type":"press","action":"setOption"})", WebMessage::Kind::Refused,
                    "unknown action"},
        MessageCase{"ActionNotText", R"({"type":"press","action":1})", WebMessage::Kind::Refused, "unknown message"},
        MessageCase{"TokenNotText", R"({"type":"hello","token":null})", WebMessage::Kind::Refused, "unknown message"},
        MessageCase{"UnknownType", R"({"type":"setFolder","path":"/etc"})", WebMessage::Kind::Refused,
                    "unknown message"},
        MessageCase{"NotJson", "stepNext", WebMessage::Kind::Refused, "not a JSON object"},
        MessageCase{"Array", R"(["press","stepNext"])", WebMessage::Kind::Refused, "not a JSON object"},
        MessageCase{"Empty", "", WebMessage::Kind::Refused, "not a JSON object"},
        MessageCase{"TooLong",
                    R"({"type":"press","action":"stepNext","pad":")" + QByteArray(WebMessage::MaxBytes, 'x') + R"("})",
                    WebMessage::Kind::Refused, "message too long"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
