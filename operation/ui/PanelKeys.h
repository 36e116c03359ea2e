#pragma once

#include "operation/PanelActions.h"

#include <QList>
#include <QKeySequence>

class QAbstractButton;
class frmCtl;

// The panel's actions (PanelActions) on the panel itself: the button each
// one clicks, a press of it, and its keys as shortcuts of the panel window
// named in the buttons' tool tips.
namespace PanelKeys {

QAbstractButton *buttonOf(const frmCtl &panel, const PanelAction &action);
// Clicks the action's button as a user does: nothing when it is disabled.
// True when it was clicked.
bool press(frmCtl &panel, const PanelAction &action);
QList<QKeySequence> keysOf(const PanelAction &action);
// A key as the tool tips name it: the arrows as arrows, the rest as Qt does.
QString keyName(const QKeySequence &key);
// The button's tool tip: what it does, then its key
// (「データ送り: 次の停留所へ（キー: →）」).
QString toolTipOf(const PanelAction &action);
// One shortcut per action, working while the panel is the active window.
void install(frmCtl &panel);

} // namespace PanelKeys
