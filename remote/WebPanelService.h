#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The web panel's server as the program sees it. The server itself, with Qt
// Network, Qt WebSockets and Qt HttpServer and all they bring (the TLS and
// Kerberos libraries among them), lives in a module loaded when the web panel
// is first switched on, so a program that never uses it never loads them.
// Nothing here names a class of the module: the program reaches it through
// these virtual functions and hears it through the hooks.
class WebPanelService
{
public:
    // What the server tells the program, always from the event loop.
    struct Hooks
    {
        // A paired device pressed one of the actions.
        std::function<void(const QString &action)> pressed;
        // A device paired, left or was dropped, or the code changed.
        std::function<void()> devicesChanged;
    };

    virtual ~WebPanelService() = default;

    // Listens at `port`, on `address` for any peer, or, when it is empty, on
    // the local network's addresses for its peers only. The reason when it
    // cannot.
    virtual std::optional<QString> start(const QString &address, quint16 port) = 0;
    // Closes every socket and ends every device's token.
    virtual void stop() = 0;

    virtual bool isListening() const = 0;
    virtual quint16 port() const = 0;
    // The address a device opens, with the one-time code after #.
    virtual QString pairingUrl() const = 0;
    virtual QString pairingCode() const = 0;
    // True once wrong codes suspended pairing, until a device pairs or the
    // code is renewed.
    virtual bool pairingSuspended() const = 0;
    // Issues a new code; the wrong tries of the old one are forgotten.
    virtual void renewPairingCode() = 0;
    // Devices paired with a token still valid, and those connected now.
    virtual int deviceCount() const = 0;
    virtual int connectedCount() const = 0;

    // What the devices show; sent to each paired one when it changes.
    virtual void publishState(const QJsonObject &state) = 0;
    // Ends the tokens of every device, and closes their sockets.
    virtual void dropDevices() = 0;
};

// The module's one entry point: a new server for the page in `webFolder`
// that lets devices press `actions`, telling the program through `hooks`.
// Its name carries the version of this interface, so that a module built
// against another one is not taken for this one.
using MakeWebPanelService = WebPanelService *(*)(const QString &webFolder, const QStringList &actions,
                                                 const WebPanelService::Hooks &hooks);
inline constexpr char WebPanelServiceEntry[] = "lk482_web_panel_server_2";
