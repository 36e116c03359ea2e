/*
 * Keeps the settings until the first start, which loads the module, has its entry point make the
 * server and passes the call on. The server is kept through a stop, so a later start uses it again
 * without loading. Until one exists, the other calls do nothing.
 */
#include "remote/WebPanelModule.h"

#include "platform/DataFolders.h"
#include "platform/ModuleEntry.h"

QString WebPanelModule::fileName()
{
    return QStringLiteral("webpanel.so");
}

QString WebPanelModule::defaultFile()
{
    const QString folder = DataFolders::moduleFolder();
    // Without a folder the path stays empty instead of becoming "/webpanel.so" at the root.
    return folder.isEmpty() ? QString() : folder + u'/' + fileName();
}

WebPanelModule::WebPanelModule(QString webFolder, QStringList actions, Hooks hooks, QString moduleFile)
    : m_webFolder(std::move(webFolder)), m_actions(std::move(actions)), m_hooks(std::move(hooks)),
      m_moduleFile(std::move(moduleFile))
{
}

WebPanelModule::~WebPanelModule() = default;

std::optional<QString> WebPanelModule::start(const QString &address, quint16 port)
{
    if (!m_server) {
        if (auto error = load())
            return error;
    }
    return m_server->start(address, port);
}

// Another web panel's start finds the module loaded.
std::optional<QString> WebPanelModule::load()
{
    const auto entry = ModuleEntry::load(m_moduleFile, fileName(), WebPanelServiceEntry, QStringLiteral("Webパネル"));
    // The entry holds either a reason or the entry point's address. On a reason m_server stays
    // null, so the next start tries the load again.
    if (const QString *reason = std::get_if<QString>(&entry))
        return *reason;
    const auto make = reinterpret_cast<MakeWebPanelService>(std::get<void *>(entry));
    m_server.reset(make(m_webFolder, m_actions, m_hooks));
    return std::nullopt;
}

void WebPanelModule::stop()
{
    if (m_server)
        m_server->stop();
}

void WebPanelModule::publishState(const QJsonObject &state)
{
    if (m_server)
        m_server->publishState(state);
}

void WebPanelModule::dropDevices()
{
    if (m_server)
        m_server->dropDevices();
}

void WebPanelModule::renewPairingCode()
{
    if (m_server)
        m_server->renewPairingCode();
}
