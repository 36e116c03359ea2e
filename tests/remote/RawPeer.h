/*
 * Drives one TCP connection from a source address the test picks, with requests written out byte
 * by byte. Whatever arrives is gathered in a single buffer by a readyRead handler, and whole
 * answers are cut from its front, so several answers on one kept-alive connection can be read in
 * turn. Bytes arrive only while the event loop runs, which the waiting methods see to. The free
 * functions at the end build requests to send through it.
 */
#pragma once

// A connection from a loopback address of the test's choosing (127.0.0.2 is
// another peer than 127.0.0.1), speaking HTTP or opening a WebSocket by
// hand, as a guesser or a flood would: nothing a browser would add.

#include "tests/remote/PlainHttp.h"
#include "tests/remote/WebPanelClient.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <optional>

struct RawResponse
{
    int status = 0;
    QByteArray head; // status line and headers
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        // Splitting at "\n" leaves a "\r" at the end of a line; trimmed() takes it off along with
        // the space after the colon.
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

class RawPeer
{
public:
    RawPeer(const QString &from, quint16 port)
    {
        // The source address must be fixed before connecting; the port is left to the system.
        m_socket.bind(QHostAddress(from));
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received.append(m_socket.readAll()); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_closed = true; });
    }

    bool waitConnected() { return waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }) && !m_closed; }
    void send(const QByteArray &bytes) { m_socket.write(bytes); }
    // The next whole answer, once it has come.
    std::optional<RawResponse> response(int boundMs = 10000)
    {
        waitUntil([this] { return PlainHttp::complete(m_received) || m_closed; }, boundMs);
        return takeResponse();
    }
    std::optional<RawResponse> takeResponse()
    {
        if (!PlainHttp::complete(m_received))
            return std::nullopt;
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        RawResponse answer;
        answer.head = m_received.left(end);
        // In "HTTP/1.1 200 OK" the code starts at offset 9 and is three characters long.
        answer.status = answer.head.mid(9, 3).toInt();
        const qsizetype length = answer.header("Content-Length").toLongLong();
        answer.body = m_received.mid(end + 4, length);
        // Bytes of a following answer stay for the next call. Without a Content-Length the length
        // is 0, so the body is empty.
        m_received.remove(0, end + 4 + length);
        return answer;
    }
    bool waitClosed(int boundMs = 10000) { return waitUntil([this] { return m_closed; }, boundMs); }
    bool closed() const { return m_closed; }
    QByteArray &received() { return m_received; }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
    bool m_closed = false;
};

inline QByteArray pairRequest(quint16 port, const QString &code)
{
    // The code goes in unescaped, so it must hold no quote or backslash. The code "1" gives a body
    // of 12 bytes.
    const QByteArray body = R"({"code":")" + code.toUtf8() + "\"}";
    return "POST /pair HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

// A WebSocket opened by hand that then says nothing, as idle sockets do.
inline QByteArray upgradeRequest(quint16 port, const QByteArray &host = {})
{
    // The Origin names the server itself even when `host` does not, so a test can get the Host
    // alone wrong.
    const QByteArray self = "127.0.0.1:" + QByteArray::number(port);
    return "GET /ws HTTP/1.1\r\nHost: " + (host.isEmpty() ? self : host) +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
           "Sec-WebSocket-Version: 13\r\nOrigin: http://" + self + "\r\n\r\n";
}
