#pragma once

#include "sound/TapeEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// The words of the starter announcements, one wording for every command
// that writes them (hy3tool tape, hy3tool gtfs import) and as the demo
// files speak. Written so that Open JTalk reads them right: ゆき, not the
// いき it makes of 行き.
namespace StarterWording {

// "ご乗車ありがとうございます。このバスは、" + route + destination + "ゆきです。";
// `route` is empty or the route as spoken with its pause ("12番、").
QString opening(const QString &route, const QString &destination);
// The same with the way the bus takes: … + destination + "ゆき、" + via + "です。".
QString opening(const QString &route, const QString &destination, const QString &via);
// The greeting of a route that ends where it began: route + "循環です。".
QString loopOpening(const QString &route);
// "次は、NAMEです。", the last stop "次は、終点、NAMEです。".
QString nextStop(const QString &name, bool last);

// The starter announcements of a route's stops in riding order (hy3tool
// tape, the route editor): the greeting to the last stop, then each next
// stop, stepping the board (the last with the terminus's step flag). None
// for no stop.
QList<TapeEntry> starterEntries(const QStringList &stopNames);

} // namespace StarterWording
