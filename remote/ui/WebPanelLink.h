#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>

class WebPanelServer;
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

    WebPanelLink(frmCtl &panel, WebPanelServer &server, QObject *parent = nullptr);

    // The names a device may press: the panel's actions, as the keyboard has them.
    static QStringList actionNames();
    // What the devices show now.
    QJsonObject panelState() const;

private:
    void press(const QString &action);
    void watchWhilePaired();

    frmCtl &m_panel;
    WebPanelServer &m_server;
    QTimer m_watch;
};
