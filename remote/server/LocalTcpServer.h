#pragma once

#include <QTcpServer>

#include <map>
#include <memory>

class RefusalLog;

// The web panel's listening socket: it turns away peers outside the local
// network (unless the user named an address of their own to listen on) and
// peers that hold too many connections already, ends a connection that
// sends more than a set number of bytes in all, so that no device can make
// the program hold more than that for it, and one that stays idle. Near the
// process's limit of open files it stops accepting for a moment rather than
// try and fail in a loop.
class LocalTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    static constexpr int IdleTimeoutMs = 10000;
    static constexpr int ConnectionsPerPeer = 16;
    // Descriptors left to the rest of the program: files, sounds, the display.
    static constexpr int ReservedDescriptors = 64;
    static constexpr int BackOffMs = 1000;

    // Open connections per peer, shared by the listeners of one server.
    using PeerCounts = std::map<QString, int>;

    LocalTcpServer(bool localPeersOnly, qint64 bytesPerConnection, std::shared_ptr<PeerCounts> peers,
                   RefusalLog &log, QObject *parent = nullptr);

    // The connection became a WebSocket, whose own side decides how long an
    // idle one stays: the idle timeout no longer ends it.
    static void keepOpen(QTcpSocket *socket);

protected:
    void incomingConnection(qintptr handle) override;

private:
    bool nearDescriptorLimit(qintptr handle) const;
    void backOff();
    void countPeer(QTcpSocket *socket, const QString &peer);
    void watchIdle(QTcpSocket *socket);
    void limitBytes(QTcpSocket *socket);

    bool m_localPeersOnly;
    qint64 m_bytesPerConnection;
    std::shared_ptr<PeerCounts> m_peers;
    RefusalLog &m_log;
    bool m_backingOff = false;
};
