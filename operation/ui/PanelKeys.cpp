#include "operation/ui/PanelKeys.h"

#include "operation/PanelTips.h"
#include "operation/ui/EntryFrame.h"
#include "operation/ui/frmCtl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShortcut>

namespace PanelKeys {

QAbstractButton *buttonOf(const frmCtl &panel, const PanelAction &action)
{
    switch (action.button) {
    case PanelButton::Keypad:
        return panel.CommandButton1(action.index);
    case PanelButton::Reset:
        // The reset of the frame in front: mode 1 has the digit lists there.
        return panel.Command1(panel.shownEntryFrameMode() == 1 ? 0 : 1);
    case PanelButton::Clear:
        return panel.Check1();
    case PanelButton::Step:
        return panel.Command2(action.index);
    case PanelButton::Tape:
        return action.index == 0 ? panel.cmdTapeBack() : action.index == 1 ? panel.cmdTapeNext() : panel.cmdTapeStop();
    case PanelButton::Backlight:
        return panel.Option4(action.index);
    case PanelButton::LateNight:
        return panel.Check2();
    case PanelButton::Settings:
        return panel.Command4();
    }
    return nullptr;
}

bool press(frmCtl &panel, const PanelAction &action)
{
    QAbstractButton *button = buttonOf(panel, action);
    // isEnabled is false also when a group holding the button is disabled.
    if (!button || !button->isEnabled())
        return false;
    // A key of the keypad while the digit lists are in front brings the
    // keypad forward first, the way a user does (a double-click on the list
    // frame), so that what is entered shows and its リセット is the one in front.
    if (action.button == PanelButton::Keypad && panel.shownEntryFrameMode() == 1)
        emit panel.Frame1(0)->backgroundDoubleClicked();
    emit panel.pressedByHand();
    button->click();
    return true;
}

QList<QKeySequence> keysOf(const PanelAction &action)
{
    return QKeySequence::listFromString(QString::fromLatin1(action.keys));
}

QString keyName(const QKeySequence &key)
{
    if (key == QKeySequence(Qt::Key_Left))
        return QStringLiteral("←");
    if (key == QKeySequence(Qt::Key_Right))
        return QStringLiteral("→");
    return key.toString(QKeySequence::NativeText);
}

QString toolTipOf(const PanelAction &action)
{
    QString does = PanelTips::of(action.name);
    if (does.isEmpty())
        does = QString::fromUtf8(action.caption);
    return does + QStringLiteral("（キー: ") + keyName(keysOf(action).first()) + QStringLiteral("）");
}

void install(frmCtl &panel)
{
    for (const PanelAction &action : panelActions()) {
        auto *shortcut = new QShortcut(&panel);
        const QList<QKeySequence> keys = keysOf(action);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &panel, [&panel, &action] { press(panel, action); });
        // The reset's button depends on the frame in front: both name the key.
        QList<QAbstractButton *> buttons{buttonOf(panel, action)};
        if (action.button == PanelButton::Reset)
            buttons = {panel.Command1(0), panel.Command1(1)};
        for (QAbstractButton *button : buttons)
            button->setToolTip(toolTipOf(action));
    }
}

} // namespace PanelKeys
