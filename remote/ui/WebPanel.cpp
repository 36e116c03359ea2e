#include "remote/ui/WebPanel.h"

#include "operation/ui/frmCtl.h"
#include "platform/DataFolders.h"
#include "remote/LocalNetwork.h"
#include "remote/WebPanelServer.h"
#include "remote/ui/WebPanelLink.h"
#include "remote/ui/frmWebPanel.h"


WebPanel::WebPanel(frmCtl &panel, QString settingsFile, QObject *parent)
    : QObject(parent), m_panel(panel), m_settingsFile(std::move(settingsFile)),
      m_settings(WebPanelSettings::load(m_settingsFile)),
      m_server(std::make_unique<WebPanelServer>(DataFolders::dataFolder(QStringLiteral("web")),
                                                WebPanelLink::actionNames())),
      m_link(std::make_unique<WebPanelLink>(panel, *m_server))
{
    connect(m_server.get(), &WebPanelServer::devicesChanged, this, &WebPanel::changed);
}

WebPanel::~WebPanel() = default;

void WebPanel::startIfEnabled()
{
    if (m_settings.enabled)
        apply(m_settings);
}

std::optional<QString> WebPanel::apply(const WebPanelSettings &settings)
{
    m_server->stop();
    m_lastError.clear();
    // The user's choice is kept even when the port is taken now: the next
    // start tries again.
    m_settings = settings;
    m_settings.save(m_settingsFile);
    if (settings.enabled) {
        const bool named = !settings.address.isEmpty();
        const QList<QHostAddress> addresses =
            named ? QList<QHostAddress>{QHostAddress(settings.address)} : LocalNetwork::listenAddresses();
        if (auto error = m_server->start(addresses, static_cast<quint16>(settings.port), named))
            m_lastError = *error;
    }
    emit changed();
    return m_lastError.isEmpty() ? std::nullopt : std::optional<QString>(m_lastError);
}

void WebPanel::stop()
{
    m_server->stop();
}

void WebPanel::showDialog()
{
    if (!m_dialog)
        m_dialog = std::make_unique<frmWebPanel>(*this, &m_panel);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
