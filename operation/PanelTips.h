#pragma once

#include <QString>

// What each of the panel's actions (PanelActions) does, in the words its
// button's tool tip gives it before its key: 「データ送り: 次の停留所へ」.
namespace PanelTips {

// The tip of the action of that name; empty for a name it does not know.
QString of(const char *actionName);

} // namespace PanelTips
