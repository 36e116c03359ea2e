/*
 * Joins the settings, the server and the link to the operation panel. Both apply() and
 * startIfEnabled() end in listen(), which stops the server before it starts it. News of devices
 * comes back through the hooks to the link, then the title, then changed(), on which the dialog
 * redraws itself.
 */
#include "remote/ui/WebPanel.h"

#include "operation/ui/frmCtl.h"
#include "platform/DataFolders.h"
#include "platform/ui/ErrorBox.h"
#include "remote/ui/WebPanelLink.h"
#include "remote/ui/frmWebPanel.h"

// The link takes *m_server, so the server must be made first. The hooks look up m_link only when
// called, and so must not be called before the link exists.
WebPanel::WebPanel(frmCtl &panel, QString settingsFile, QString moduleFile, QObject *parent)
    : QObject(parent), m_panel(panel), m_settingsFile(std::move(settingsFile)),
      m_settings(WebPanelSettings::load(m_settingsFile)),
      m_server(std::make_unique<WebPanelModule>(
          DataFolders::dataFolder(QStringLiteral("web")), WebPanelLink::actionNames(),
          WebPanelService::Hooks{[this](const QString &action) { m_link->press(action); },
                                 [this] {
                                     m_link->devicesChanged();
                                     showConnected();
                                     emit changed();
                                 }},
          std::move(moduleFile))),
      m_link(std::make_unique<WebPanelLink>(panel, *m_server)), m_panelTitle(panel.windowTitle())
{
}

// Defined here because the unique_ptr members need the complete link and dialog types to delete
// them.
WebPanel::~WebPanel() = default;

void WebPanel::startIfEnabled()
{
    // the kept settings are started, not saved again
    if (m_settings.enabled)
        listen(m_settings);
}

std::optional<QString> WebPanel::apply(const WebPanelSettings &settings)
{
    // The user's choice is kept even when the port is taken now: the next
    // start tries again.
    m_settings = settings;
    // A failed save is only reported; the server still runs with the new settings.
    if (const std::optional<SystemError> failed = m_settings.save(m_settingsFile)) {
        QWidget *parent = m_dialog && m_dialog->isVisible() ? static_cast<QWidget *>(m_dialog.get()) : &m_panel;
        ErrorBox::showPlain(parent, QStringLiteral("Webパネルの設定を保存できませんでした。\n") + failed->description());
    }
    return listen(settings);
}

std::optional<QString> WebPanel::listen(const WebPanelSettings &settings)
{
    // Stopping first makes each call a full restart, even with unchanged settings.
    m_server->stop();
    showConnected();
    m_lastError.clear();
    if (settings.enabled) {
        if (auto error = m_server->start(settings.address, static_cast<quint16>(settings.port)))
            m_lastError = *error;
    }
    // Sent after m_lastError is settled, since the dialog reads the reason from there.
    emit changed();
    return m_lastError.isEmpty() ? std::nullopt : std::optional<QString>(m_lastError);
}

void WebPanel::stop()
{
    // m_settings stays as it is, so a panel that was switched on is still kept as on.
    m_server->stop();
    showConnected();
}

// The operator at the desktop sees in the panel's title that a phone or
// tablet works it too.
void WebPanel::showConnected()
{
    // Built from the title taken at construction, so one count never piles up on another.
    const int connected = m_server->connectedCount();
    m_panel.setWindowTitle(connected > 0 ? m_panelTitle + QStringLiteral(" - Webパネル: 端末%1台が接続中").arg(connected)
                                         : m_panelTitle);
}

void WebPanel::showDialog()
{
    if (!m_dialog)
        m_dialog = std::make_unique<frmWebPanel>(*this, &m_panel);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
