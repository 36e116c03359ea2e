#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>

class WebPanelService;
class frmCtl;

// Ties the web panel to the operation panel: a press from a device clicks
// the panel's own button, so it runs exactly what a click runs (and nothing
// a disabled button would not), and what the panel shows is sent back to
// the devices, also when the change came from the desktop.
class WebPanelLink : public QObject
{
    Q_OBJECT

public:
    // How often the panel is looked at while a device is paired.
    static constexpr int WatchIntervalMs = 50;

    WebPanelLink(frmCtl &panel, WebPanelService &server, QObject *parent = nullptr);

    // The names a device may press: the panel's actions, as the keyboard has them.
    static QStringList actionNames();
    // What the devices show now.
    QJsonObject panelState() const;

    // What the server tells: a paired device pressed `action`; devices came
    // or went.
    void press(const QString &action);
    void devicesChanged();

private:
    frmCtl &m_panel;
    WebPanelService &m_server;
    QTimer m_watch;
};
