#include "remote/server/LocalTcpServer.h"

#include "remote/server/LocalNetwork.h"

#include <QTcpSocket>

LocalTcpServer::LocalTcpServer(bool localPeersOnly, qint64 bytesPerConnection, QObject *parent)
    : QTcpServer(parent), m_localPeersOnly(localPeersOnly), m_bytesPerConnection(bytesPerConnection)
{
}

void LocalTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle) ||
        (m_localPeersOnly && !LocalNetwork::isLocal(socket->peerAddress()))) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Connected before the HTTP server's own reader, this sees each arrival
    // before it is read away: the sizes add up to what came (more, if a
    // reader left some of it for later, which only ends a flood sooner).
    auto received = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::readyRead, socket, [socket, received, limit = m_bytesPerConnection] {
        *received += socket->bytesAvailable();
        if (*received > limit)
            socket->abort();
    });
    addPendingConnection(socket);
}
