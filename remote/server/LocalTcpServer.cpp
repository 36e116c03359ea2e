#include "remote/server/LocalTcpServer.h"

#include "remote/RefusalLog.h"
#include "remote/server/LocalNetwork.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const char *const kIdleTimerName = "idleTimeout";

} // namespace

LocalTcpServer::LocalTcpServer(bool localPeersOnly, qint64 bytesPerConnection, std::shared_ptr<PeerCounts> peers,
                               RefusalLog &log, QObject *parent)
    : QTcpServer(parent), m_localPeersOnly(localPeersOnly), m_bytesPerConnection(bytesPerConnection),
      m_peers(std::move(peers)), m_log(log)
{
}

void LocalTcpServer::incomingConnection(qintptr handle)
{
    if (m_backingOff || nearDescriptorLimit(handle)) {
        ::close(static_cast<int>(handle));
        backOff();
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle) ||
        (m_localPeersOnly && !LocalNetwork::isLocal(socket->peerAddress()))) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const QString peer = LocalNetwork::peerKey(socket->peerAddress());
    if ((*m_peers)[peer] >= ConnectionsPerPeer) {
        m_log.refused(peer, QStringLiteral("a connection over the limit per peer"));
        socket->abort();
        socket->deleteLater();
        return;
    }
    countPeer(socket, peer);
    limitBytes(socket);
    watchIdle(socket);
    // The socket ends itself once closed, also after it became a WebSocket.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    addPendingConnection(socket);
}

// The system gives the lowest free descriptor: one this high means those
// below are all taken, and the next accept may fail for lack of one.
bool LocalTcpServer::nearDescriptorLimit(qintptr handle) const
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    return static_cast<rlim_t>(handle) + ReservedDescriptors >= limit.rlim_cur;
}

// Accepting stops for a moment, so the kernel holds the new connections
// instead of the event loop spinning over an accept that fails; the peers
// that wait are answered once connections have closed.
void LocalTcpServer::backOff()
{
    if (m_backingOff)
        return;
    m_backingOff = true;
    m_log.refused(QStringLiteral("any peer"), QStringLiteral("connections near the limit of open files"));
    pauseAccepting();
    QTimer::singleShot(BackOffMs, this, [this] {
        m_backingOff = false;
        resumeAccepting();
    });
}

void LocalTcpServer::countPeer(QTcpSocket *socket, const QString &peer)
{
    ++(*m_peers)[peer];
    connect(socket, &QObject::destroyed, [peers = m_peers, peer] {
        if (--(*peers)[peer] <= 0)
            peers->erase(peer);
    });
}

void LocalTcpServer::watchIdle(QTcpSocket *socket)
{
    auto *idle = new QTimer(socket);
    idle->setObjectName(QLatin1String(kIdleTimerName));
    idle->setSingleShot(true);
    idle->start(IdleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
}

void LocalTcpServer::keepOpen(QTcpSocket *socket)
{
    delete socket->findChild<QTimer *>(QLatin1String(kIdleTimerName), Qt::FindDirectChildrenOnly);
}

// Connected before the HTTP server's own reader, this sees each arrival
// before it is read away: the sizes add up to what came (more, if a reader
// left some of it for later, which only ends a flood sooner).
void LocalTcpServer::limitBytes(QTcpSocket *socket)
{
    auto received = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::readyRead, socket, [socket, received, limit = m_bytesPerConnection] {
        *received += socket->bytesAvailable();
        if (*received > limit)
            socket->abort();
    });
}
