#include "remote/server/WebPanelServerService.h"

#include "remote/server/LocalNetwork.h"

WebPanelServerService::WebPanelServerService(const QString &webFolder, const QStringList &actions, Hooks hooks)
    : m_hooks(std::move(hooks)), m_server(webFolder, actions)
{
    QObject::connect(&m_server, &WebPanelServer::pressed, [this](const QString &action) {
        if (m_hooks.pressed)
            m_hooks.pressed(action);
    });
    QObject::connect(&m_server, &WebPanelServer::devicesChanged, [this] {
        if (m_hooks.devicesChanged)
            m_hooks.devicesChanged();
    });
}

// The program may be taking down what the hooks reach: the devices dropped
// with the server are not told to it.
WebPanelServerService::~WebPanelServerService()
{
    QObject::disconnect(&m_server, nullptr, nullptr, nullptr);
}

std::optional<QString> WebPanelServerService::start(const QString &address, quint16 port)
{
    const bool named = !address.isEmpty();
    const QList<QHostAddress> addresses = named ? QList<QHostAddress>{QHostAddress(address)}
                                                : LocalNetwork::listenAddresses();
    return m_server.start(addresses, port, named);
}
