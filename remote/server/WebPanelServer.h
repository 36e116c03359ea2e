#pragma once

#include "remote/PairingBook.h"
#include "remote/RefusalLog.h"
#include "remote/server/LocalTcpServer.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class WebPanelHttp;
class QHttpServerRequest;
class QHttpServerResponse;
class QWebSocket;
class WebPanelSession;

// The web panel's server: the page and its pairing over HTTP, the panel's
// actions and its state over a WebSocket, both on one port. Only the page's
// own files are served; a device must pair with the code the panel shows
// before it hears the state or may press anything. Requests and sockets
// naming another host, and those from another origin, are refused, so a web
// page elsewhere cannot reach the panel through the user's browser. Sockets
// not paired yet have a few places of their own, per peer and in all, the
// oldest giving way to a new one, so that idle sockets never keep a paired
// device out; a device opens its socket with its token (/ws?token=T) and so
// is paired, and taken, at once.
class WebPanelServer : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 BytesPerConnection = 16 * 1024 * 1024;
    // Paired sockets at once (a device may have a few pages open).
    static constexpr int MaxSessions = 32;
    static constexpr int UnpairedPerPeer = 4;
    static constexpr int UnpairedInAll = 16;

    // `webFolder` holds index.html, panel.js and panel.css; `actions` are
    // the names a device may press; `now` is the pairing throttle's clock.
    WebPanelServer(const QString &webFolder, const QStringList &actions, SteadyClock now = {},
                   QObject *parent = nullptr);
    ~WebPanelServer() override;

    // Listens on each address at `port` (0: one the system picks, the same
    // for all). Peers from outside the local network are turned away unless
    // `anyPeer`. The reason when the page is missing or a listen fails.
    std::optional<QString> start(const QList<QHostAddress> &addresses, quint16 port, bool anyPeer = false);
    // Closes every socket and ends every device's token.
    void stop();

    bool isListening() const { return m_http != nullptr; }
    quint16 port() const { return m_port; }
    QList<QHostAddress> addresses() const { return m_addresses; }
    // The address a device opens: the first that is not loopback, with the
    // code after # so that it never reaches a server log or a referrer.
    QString pairingUrl() const;
    PairingBook &pairing() { return m_pairing; }
    const PairingBook &pairing() const { return m_pairing; }
    int connectedCount() const;
    // Unpaired sockets open now.
    int unpairedCount() const;

    // What the devices show; sent to each paired one when it changes.
    void publishState(const QJsonObject &state);
    // Ends the tokens of every device, and closes their sockets.
    void dropDevices();

signals:
    void pressed(const QString &action);
    void devicesChanged();

private:
    QHttpServerResponse answer(const QHttpServerRequest &request);
    std::optional<QHttpServerResponse> refusedRequest(const QHttpServerRequest &request);
    QHttpServerResponse refused(const QHostAddress &peer, const QString &kind, QHttpServerResponse response);
    QHttpServerResponse pageFile(const QByteArray &name, const QByteArray &mimeType) const;
    QHttpServerResponse pair(const QHttpServerRequest &request);
    static QHttpServerResponse suspendedAnswer(qint64 retryAfterMs);
    void acceptSockets();
    bool refusedSocket(const QWebSocket &socket);
    void takeSocket(std::unique_ptr<QWebSocket> socket);
    void closeSession(WebPanelSession *session, int code, const QString &reason);
    void makeRoomForUnpaired(const QString &peer);
    void makeRoomForPaired(const WebPanelSession &newcomer);
    bool allowedHost(const QByteArray &hostAndPort) const;
    bool ownOrigin(const QByteArray &origin) const;
    void sendState(WebPanelSession &session) const;

    QString m_webFolder;
    QStringList m_actions;
    PairingBook m_pairing;
    std::unique_ptr<WebPanelHttp> m_http;
    std::map<QByteArray, QByteArray> m_files;
    QList<QHostAddress> m_addresses;
    quint16 m_port = 0;
    QJsonObject m_state;
    // Oldest first; a session that is closing is no longer here.
    std::vector<WebPanelSession *> m_sessions;
    RefusalLog m_log;
    std::shared_ptr<LocalTcpServer::PeerCounts> m_peerConnections;
};
