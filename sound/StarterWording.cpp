/*
 * Joins fixed Japanese phrases around the caller's names, adding no separator of its own between
 * route and destination, and builds a route's starter tape entries from these sentences.
 */
#include "sound/StarterWording.h"

namespace StarterWording {

namespace {

const QString kGreeting = QStringLiteral("ご乗車ありがとうございます。このバスは、");

} // namespace

QString opening(const QString &route, const QString &destination)
{
    return kGreeting + route + destination + QStringLiteral("ゆきです。");
}

QString opening(const QString &route, const QString &destination, const QString &via)
{
    if (via.isEmpty())
        return opening(route, destination);
    return kGreeting + route + destination + QStringLiteral("ゆき、") + via + QStringLiteral("です。");
}

QString loopOpening(const QString &route)
{
    return kGreeting + route + QStringLiteral("循環です。");
}

QString nextStop(const QString &name, bool last)
{
    return (last ? QStringLiteral("次は、終点、") : QStringLiteral("次は、")) + name + QStringLiteral("です。");
}

QList<TapeEntry> starterEntries(const QStringList &stopNames)
{
    if (stopNames.isEmpty())
        return {};
    QList<TapeEntry> entries{{opening(QString(), stopNames.last()), 0, 0}};
    // The first stop gets no entry of its own: stops A, B, C give the greeting to C with flags 0,
    // 0, then B with 1, 1 and C with 1, 3. A single stop leaves the greeting alone.
    for (qsizetype i = 1; i < stopNames.size(); ++i) {
        const bool last = i == stopNames.size() - 1;
        entries.append({nextStop(stopNames.at(i), last), 1, std::int16_t(last ? 3 : 1)});
    }
    return entries;
}

} // namespace StarterWording
