#pragma once

#include "ticket/PlgInfo.h"

#include <QStringList>

// The lines of "上記プラグインのプロパティ：" for a plug-in: six without bar
// codes, ten with. A capability is there when its field is 1; the company
// switch when it is 1 or more.
QStringList SeirikenCapabilities(const PlgInfo &info);
