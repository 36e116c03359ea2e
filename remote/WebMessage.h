#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a device may send over the web panel's socket, one JSON object a
// message: {"type":"hello","token":T} first, then {"type":"press","action":A}
// for one of the panel's actions. Anything else is refused with its reason.
struct WebMessage
{
    static constexpr int MaxBytes = 1024;

    enum class Kind { Hello, Press, Refused };
    Kind kind = Kind::Refused;
    QString token;   // Hello
    QString action;  // Press: one of the known actions
    QString reason;  // Refused: why, for the log

    static WebMessage parse(const QByteArray &text, const QStringList &knownActions);
};
