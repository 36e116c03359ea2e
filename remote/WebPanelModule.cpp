#include "remote/WebPanelModule.h"

#include "platform/DataFolders.h"

#include <QFileInfo>
#include <QLibrary>

QString WebPanelModule::fileName()
{
    return QStringLiteral("webpanel.so");
}

QString WebPanelModule::defaultFile()
{
    const QString folder = DataFolders::moduleFolder();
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

// The library stays loaded to the end of the program: the server made from
// it may live as long, and another web panel's start finds it loaded.
std::optional<QString> WebPanelModule::load()
{
    if (m_moduleFile.isEmpty() || !QFileInfo(m_moduleFile).isFile()) {
        return QStringLiteral("Webパネルの部品が見つかりません: %1")
            .arg(m_moduleFile.isEmpty() ? fileName() : m_moduleFile);
    }
    QLibrary library(m_moduleFile);
    if (!library.load())
        return QStringLiteral("Webパネルの部品を読み込めません: %1").arg(library.errorString());
    const auto make = reinterpret_cast<MakeWebPanelService>(library.resolve(WebPanelServiceEntry));
    if (!make) {
        // Some other library, or the module of another version: not ours to keep.
        library.unload();
        return QStringLiteral("Webパネルの部品がこのプログラムに合いません: %1").arg(m_moduleFile);
    }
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
