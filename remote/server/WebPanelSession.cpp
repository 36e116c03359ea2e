/*
 * Runs one WebSocket from its opening to its end and turns its text messages into signals. A
 * message passes the rate check, then the parser, then the pairing check, and only then becomes a
 * press or a refusal. The pairing book, the action list and the log are held by reference and must
 * outlive the session.
 */
#include "remote/server/WebPanelSession.h"

#include "remote/PairingBook.h"
#include "remote/RefusalLog.h"
#include "remote/WebMessage.h"

#include <QWebSocket>

WebPanelSession::WebPanelSession(std::unique_ptr<QWebSocket> socket, QString peer, const PairingBook &pairing,
                                 const QStringList &actions, RefusalLog &log, QObject *parent)
    : QObject(parent), m_socket(std::move(socket)), m_peer(std::move(peer)), m_pairing(pairing), m_actions(actions),
      m_log(log)
{
    m_socket->setMaxAllowedIncomingFrameSize(WebMessage::MaxBytes);
    m_socket->setMaxAllowedIncomingMessageSize(WebMessage::MaxBytes);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &WebPanelSession::received);
    connect(m_socket.get(), &QWebSocket::binaryMessageReceived, this,
            [this] { refuse(QStringLiteral("binary message")); });
    connect(m_socket.get(), &QWebSocket::disconnected, this, &WebPanelSession::ended);
    m_helloTimer.setSingleShot(true);
    connect(&m_helloTimer, &QTimer::timeout, this, [this] { close(CloseUnpaired, QStringLiteral("no hello")); });
    m_helloTimer.start(HelloTimeoutMs);
}

WebPanelSession::~WebPanelSession()
{
    // abort() can emit disconnected, so the signals are cut first; otherwise ended() would go out
    // from a session half destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

bool WebPanelSession::hello(const QString &token)
{
    if (!m_pairing.knows(token))
        return false;
    // The state is set before paired() goes out, so that a slot called at once already finds the
    // token.
    m_paired = true;
    m_token = token;
    m_helloTimer.stop();
    emit paired();
    return true;
}

void WebPanelSession::send(const QByteArray &json)
{
    m_socket->sendTextMessage(QString::fromUtf8(json));
}

// A peer that never answers the close is cut off, so that it holds no place.
void WebPanelSession::close(int code, const QString &reason)
{
    if (m_closing)
        return;
    m_closing = true;
    m_helloTimer.stop();
    m_socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
    // The socket is the timer's context: if it is destroyed before the time is up, the pending
    // abort goes with it.
    QTimer::singleShot(CloseBoundMs, m_socket.get(), &QWebSocket::abort);
}

void WebPanelSession::received(const QString &text)
{
    // Counted before parsing and pairing, so a hello uses up the same allowance as a press.
    if (!m_rate.admit())
        return refuse(QStringLiteral("too many messages"));
    const WebMessage message = WebMessage::parse(text.toUtf8(), m_actions);
    if (!m_paired) {
        if (message.kind != WebMessage::Kind::Hello || !hello(message.token))
            close(CloseUnpaired, QStringLiteral("not paired"));
        return;
    }
    if (message.kind == WebMessage::Kind::Press)
        emit pressed(message.action);
    else if (message.kind == WebMessage::Kind::Refused)
        refuse(message.reason);
}

void WebPanelSession::refuse(const QString &reason)
{
    m_log.refused(m_peer, reason);
    // m_told lives as long as this socket, so a device that connects anew is told again.
    if (m_told.contains(reason))
        return;
    m_told.insert(reason);
    send(QByteArrayLiteral("{\"type\":\"refused\",\"reason\":\"") + reason.toUtf8() + "\"}");
}
