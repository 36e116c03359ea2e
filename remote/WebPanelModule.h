#pragma once

#include "remote/WebPanelService.h"

#include <memory>

// The web panel's server as the program holds it from the start: nothing
// but its settings until the first start, which loads the module and makes
// the server there; everything after that goes to it. A module that is
// missing or does not load is the reason the start gives, like a port that
// is taken, and the web panel stays off.
class WebPanelModule final : public WebPanelService
{
public:
    // The module's file name in the folder of the program's modules.
    static QString fileName();
    // The module of this executable: in its installed modules folder, or in
    // the build tree's that lumica-modules.path beside it names.
    static QString defaultFile();

    WebPanelModule(QString webFolder, QStringList actions, Hooks hooks, QString moduleFile = defaultFile());
    ~WebPanelModule() override;

    std::optional<QString> start(const QString &address, quint16 port) override;
    void stop() override;

    bool isListening() const override { return m_server && m_server->isListening(); }
    quint16 port() const override { return m_server ? m_server->port() : 0; }
    QString pairingUrl() const override { return m_server ? m_server->pairingUrl() : QString(); }
    QString pairingCode() const override { return m_server ? m_server->pairingCode() : QString(); }
    bool pairingSuspended() const override { return m_server && m_server->pairingSuspended(); }
    void renewPairingCode() override;
    int deviceCount() const override { return m_server ? m_server->deviceCount() : 0; }
    int connectedCount() const override { return m_server ? m_server->connectedCount() : 0; }

    void publishState(const QJsonObject &state) override;
    void dropDevices() override;

private:
    std::optional<QString> load();

    QString m_webFolder;
    QStringList m_actions;
    Hooks m_hooks;
    QString m_moduleFile;
    std::unique_ptr<WebPanelService> m_server;
};
