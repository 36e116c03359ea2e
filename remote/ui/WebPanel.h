#pragma once

#include "remote/WebPanelModule.h"
#include "remote/WebPanelSettings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class WebPanelLink;
class frmCtl;
class frmWebPanel;

// The web panel as the program has it: its server (from the module, loaded
// with the first start), its tie to the operation panel, its settings file
// and its dialog (made when first opened). Switched on, it listens at once
// and again at the next start. While devices are connected the panel's
// title says how many.
class WebPanel : public QObject
{
    Q_OBJECT

public:
    explicit WebPanel(frmCtl &panel, QString settingsFile = WebPanelSettings::defaultFile(),
                      QString moduleFile = WebPanelModule::defaultFile(), QObject *parent = nullptr);
    ~WebPanel() override;

    // Starts the server when the kept settings say it was on.
    void startIfEnabled();
    // Applies and keeps new settings: starts, restarts or stops the server.
    // A settings file that cannot be written is shown in a box. The reason
    // when it could not start (also when its module is missing or does not
    // load).
    std::optional<QString> apply(const WebPanelSettings &settings);
    void stop();

    const WebPanelSettings &settings() const { return m_settings; }
    WebPanelService &server() const { return *m_server; }
    QString lastError() const { return m_lastError; }
    void showDialog();
    frmWebPanel *dialog() const { return m_dialog.get(); }

signals:
    void changed();

private:
    std::optional<QString> listen(const WebPanelSettings &settings);
    void showConnected();

    frmCtl &m_panel;
    QString m_settingsFile;
    WebPanelSettings m_settings;
    std::unique_ptr<WebPanelService> m_server;
    std::unique_ptr<WebPanelLink> m_link;
    std::unique_ptr<frmWebPanel> m_dialog;
    QString m_lastError;
    QString m_panelTitle;
};
