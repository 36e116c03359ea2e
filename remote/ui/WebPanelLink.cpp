#include "remote/ui/WebPanelLink.h"

#include "operation/ui/EntryFrame.h"
#include "operation/ui/frmCtl.h"
#include "remote/WebPanelServer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

struct Action
{
    const char *name;
    QAbstractButton *(*button)(const frmCtl &panel);
};

// The keys enter the route on the keypad frame, so they and its リセット
// act on that frame.
const Action kActions[] = {
    {"key0", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(0); }},
    {"key1", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(1); }},
    {"key2", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(2); }},
    {"key3", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(3); }},
    {"key4", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(4); }},
    {"key5", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(5); }},
    {"key6", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(6); }},
    {"key7", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(7); }},
    {"key8", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(8); }},
    {"key9", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(9); }},
    {"route", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(10); }},
    {"section", [](const frmCtl &p) -> QAbstractButton * { return p.CommandButton1(11); }},
    {"reset", [](const frmCtl &p) -> QAbstractButton * { return p.Command1(1); }},
    {"dataBack", [](const frmCtl &p) -> QAbstractButton * { return p.Command2(0); }},
    {"dataNext", [](const frmCtl &p) -> QAbstractButton * { return p.Command2(1); }},
    {"tapeBack", [](const frmCtl &p) -> QAbstractButton * { return p.cmdTapeBack(); }},
    {"tapeNext", [](const frmCtl &p) -> QAbstractButton * { return p.cmdTapeNext(); }},
    {"tapeStop", [](const frmCtl &p) -> QAbstractButton * { return p.cmdTapeStop(); }},
    {"backlightOff", [](const frmCtl &p) -> QAbstractButton * { return p.Option4(0); }},
    {"backlightOn1", [](const frmCtl &p) -> QAbstractButton * { return p.Option4(1); }},
    {"backlightOn2", [](const frmCtl &p) -> QAbstractButton * { return p.Option4(2); }},
    {"lateNight", [](const frmCtl &p) -> QAbstractButton * { return p.Check2(); }},
    {"displayClear", [](const frmCtl &p) -> QAbstractButton * { return p.Check1(); }},
};

int checkedBacklight(const frmCtl &panel)
{
    for (int i = 0; i < 3; ++i) {
        if (panel.Option4(i)->isChecked())
            return i;
    }
    return 0;
}

} // namespace

WebPanelLink::WebPanelLink(frmCtl &panel, WebPanelServer &server, QObject *parent)
    : QObject(parent), m_panel(panel), m_server(server)
{
    connect(&m_server, &WebPanelServer::pressed, this, &WebPanelLink::press);
    connect(&m_server, &WebPanelServer::devicesChanged, this, &WebPanelLink::watchWhilePaired);
    m_watch.setInterval(WatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, [this] { m_server.publishState(panelState()); });
}

QStringList WebPanelLink::actionNames()
{
    QStringList names;
    for (const Action &action : kActions)
        names.append(QLatin1String(action.name));
    return names;
}

QAbstractButton *WebPanelLink::buttonOf(const QString &action) const
{
    for (const Action &known : kActions) {
        if (action == QLatin1String(known.name))
            return known.button(m_panel);
    }
    return nullptr;
}

void WebPanelLink::press(const QString &action)
{
    QAbstractButton *button = buttonOf(action);
    if (!button)
        return;
    // A click does nothing on a disabled button, as on the panel itself.
    // While the list frame is in front, a key first brings the keypad
    // forward the way a user does: with a double-click on the list frame.
    const bool keypadAction = button->parentWidget() == m_panel.Frame1(1);
    if (keypadAction && button->isEnabled() && m_panel.shownEntryFrameMode() == 1)
        emit m_panel.Frame1(0)->backgroundDoubleClicked();
    button->click();
    m_server.publishState(panelState());
}

QJsonObject WebPanelLink::panelState() const
{
    QJsonObject enabled;
    for (const Action &action : kActions)
        enabled.insert(QLatin1String(action.name), action.button(m_panel)->isEnabled());
    return QJsonObject{
        {QStringLiteral("route"), m_panel.Label2(0)->text()},
        {QStringLiteral("section"), m_panel.Label2(2)->text()},
        {QStringLiteral("stop"), m_panel.shownChimei()},
        {QStringLiteral("tapeUsable"), m_panel.grpM_Tape()->isEnabled()},
        {QStringLiteral("tapeCaption"), m_panel.grpM_Tape()->title()},
        {QStringLiteral("backlight"), checkedBacklight(m_panel)},
        {QStringLiteral("lateNight"), m_panel.Check2()->isChecked()},
        {QStringLiteral("displayCleared"), m_panel.Check1()->isChecked()},
        {QStringLiteral("enabled"), enabled},
    };
}

// Looking at the panel costs nothing worth counting, but it is done only
// while some device wants to know.
void WebPanelLink::watchWhilePaired()
{
    if (m_server.connectedCount() > 0) {
        m_server.publishState(panelState());
        m_watch.start();
    } else {
        m_watch.stop();
    }
}
