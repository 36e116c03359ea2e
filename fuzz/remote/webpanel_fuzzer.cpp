// Checks the promises of the web panel's two readers of outside bytes: a
// device's message and the settings file. A broken promise aborts.
#include "remote/WebMessage.h"
#include "remote/WebPanelSettings.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Prints the broken promise before aborting, because the abort is what makes the fuzzing engine
// count the input as a crash.
void promise(bool kept, const char *what)
{
    if (!kept) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

const QStringList kActions{QStringLiteral("stepNext"), QStringLiteral("reset"), QStringLiteral("digit1")};

void checkMessage(const QByteArray &bytes)
{
    const WebMessage message = WebMessage::parse(bytes, kActions);
    // Qt reads the same bytes a second time, apart from the parser, as the measure for its answer.
    // Bytes that are no JSON object give an empty object and so an empty type, which fails both
    // the press and the hello check. For example {"type":"press","action":"reset"} may come back
    // as a press only with the action "reset".
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const QString type = object.value(QLatin1String("type")).toString();
    switch (message.kind) {
    case WebMessage::Kind::Press:
        promise(bytes.size() <= WebMessage::MaxBytes, "a press is never longer than the bound");
        promise(kActions.contains(message.action), "a press names a known action");
        promise(type == QLatin1String("press") && object.value(QLatin1String("action")).toString() == message.action,
                "a press is what the device wrote");
        break;
    case WebMessage::Kind::Hello:
        promise(bytes.size() <= WebMessage::MaxBytes, "a hello is never longer than the bound");
        promise(type == QLatin1String("hello") && object.value(QLatin1String("token")).toString() == message.token,
                "a hello carries the token the device wrote");
        break;
    case WebMessage::Kind::Refused:
        promise(!message.reason.isEmpty(), "a refusal says why");
        promise(message.action.isEmpty() && message.token.isEmpty(), "a refusal carries nothing to act on");
        break;
    }
}

void checkSettings(const QByteArray &bytes)
{
    // One folder serves the whole process; each input overwrites the same file, and Truncate keeps
    // the tail of a longer earlier input out of it.
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("webpanel.ini"));
    QFile out(file);
    // A file that cannot be opened says nothing about the reader, so the input is passed over
    // instead of aborting.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write(bytes);
    // Closing flushes the buffered bytes, so load sees the whole input.
    out.close();
    const WebPanelSettings settings = WebPanelSettings::load(file);
    promise(settings.port >= WebPanelSettings::MinPort && settings.port <= WebPanelSettings::MaxPort,
            "the port is one the dialog offers");
    promise(settings.address.isEmpty() || !QHostAddress(settings.address).isNull(),
            "the address is empty or an address");
    if (bytes.size() > WebPanelSettings::MaxFileBytes)
        promise(settings == WebPanelSettings(), "an oversized file gives the defaults");
    // The result of save tests true on failure, hence the negation. Saving replaces the fuzzed
    // bytes, so the load after it reads only what save wrote.
    promise(!settings.save(file), "what was read can be written");
    promise(WebPanelSettings::load(file) == settings, "what was written reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkMessage(bytes);
    checkSettings(bytes);
    return 0;
}
