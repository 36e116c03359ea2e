#pragma once

#include "remote/WebPanelService.h"
#include "remote/server/WebPanelServer.h"

// The web panel's server behind the program's interface to it: the module
// makes one of these, and the program reaches it through the virtual
// functions and hears it through the hooks alone.
class WebPanelServerService final : public WebPanelService
{
public:
    WebPanelServerService(const QString &webFolder, const QStringList &actions, Hooks hooks);
    ~WebPanelServerService() override;

    std::optional<QString> start(const QString &address, quint16 port) override;
    void stop() override { m_server.stop(); }

    bool isListening() const override { return m_server.isListening(); }
    quint16 port() const override { return m_server.port(); }
    QString pairingUrl() const override { return m_server.pairingUrl(); }
    QString pairingCode() const override { return m_server.pairing().code(); }
    bool pairingSuspended() const override { return m_server.pairing().wrongTriesSuspended(); }
    void renewPairingCode() override { m_server.pairing().renewCode(); }
    int deviceCount() const override { return m_server.pairing().deviceCount(); }
    int connectedCount() const override { return m_server.connectedCount(); }

    void publishState(const QJsonObject &state) override { m_server.publishState(state); }
    void dropDevices() override { m_server.dropDevices(); }

private:
    Hooks m_hooks;
    WebPanelServer m_server;
};
