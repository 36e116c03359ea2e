#include "remote/ui/WebPanelLink.h"

#include "operation/PanelActions.h"
#include "operation/ui/PanelKeys.h"
#include "operation/ui/frmCtl.h"
#include "remote/WebPanelService.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

int checkedBacklight(const frmCtl &panel)
{
    for (int i = 0; i < 3; ++i) {
        if (panel.Option4(i)->isChecked())
            return i;
    }
    return 0;
}

} // namespace

WebPanelLink::WebPanelLink(frmCtl &panel, WebPanelService &server, QObject *parent)
    : QObject(parent), m_panel(panel), m_server(server)
{
    m_watch.setInterval(WatchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, [this] { m_server.publishState(panelState()); });
    // At once, not at the next look: a リセット's lamp test shows 系統設定
    // while it holds the event loop, and the devices must show it too.
    connect(&m_panel, &frmCtl::chimeiShown, this, [this] {
        if (m_watch.isActive())
            m_server.publishState(panelState());
    });
}

QStringList WebPanelLink::actionNames()
{
    QStringList names;
    for (const PanelAction &action : panelActions())
        if (action.fromElsewhere)
            names.append(QLatin1String(action.name));
    return names;
}

// The same press as the action's key: a click, and nothing on a disabled button.
void WebPanelLink::press(const QString &action)
{
    const PanelAction *known = panelAction(action.toLatin1().constData());
    if (known && known->fromElsewhere) {
        PanelKeys::press(m_panel, *known);
        m_server.publishState(panelState());
    }
}

QJsonObject WebPanelLink::panelState() const
{
    QJsonObject enabled;
    for (const PanelAction &action : panelActions())
        if (action.fromElsewhere)
            enabled.insert(QLatin1String(action.name), PanelKeys::buttonOf(m_panel, action)->isEnabled());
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
void WebPanelLink::devicesChanged()
{
    if (m_server.connectedCount() > 0) {
        m_server.publishState(panelState());
        m_watch.start();
    } else {
        m_watch.stop();
    }
}
