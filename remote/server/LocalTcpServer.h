#pragma once

#include <QTcpServer>

// The web panel's listening socket: it turns away peers outside the local
// network (unless the user named an address of their own to listen on) and
// ends a connection that sends more than a set number of bytes in all, so
// that no device can make the program hold more than that for it.
class LocalTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    LocalTcpServer(bool localPeersOnly, qint64 bytesPerConnection, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    bool m_localPeersOnly;
    qint64 m_bytesPerConnection;
};
