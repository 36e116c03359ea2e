/*
 * Turns JSON text into a hello with a token, a press with a known action, or a refusal that
 * carries its reason. The token is only carried along here, not checked.
 */
#include "remote/WebMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

WebMessage refused(const QString &reason)
{
    WebMessage message;
    message.reason = reason;
    return message;
}

} // namespace

WebMessage WebMessage::parse(const QByteArray &text, const QStringList &knownActions)
{
    // Checked before parsing, so that no work goes into an overlong text.
    if (text.size() > MaxBytes)
        return refused(QStringLiteral("message too long"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused(QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    const QString type = object.value(QLatin1String("type")).toString();
    WebMessage message;
    // A missing type reads as an empty string and matches neither kind. A token that is a number,
    // as in a hello with token 5, also ends as an unknown message.
    if (type == QLatin1String("hello") && object.value(QLatin1String("token")).isString()) {
        message.kind = Kind::Hello;
        message.token = object.value(QLatin1String("token")).toString();
        return message;
    }
    if (type == QLatin1String("press") && object.value(QLatin1String("action")).isString()) {
        const QString action = object.value(QLatin1String("action")).toString();
        if (!knownActions.contains(action))
            return refused(QStringLiteral("unknown action"));
        message.kind = Kind::Press;
        message.action = action;
        return message;
    }
    return refused(QStringLiteral("unknown message"));
}
