#include "remote/server/WebPanelSession.h"

#include "remote/PairingBook.h"
#include "remote/WebMessage.h"

#include <QWebSocket>

WebPanelSession::WebPanelSession(std::unique_ptr<QWebSocket> socket, const PairingBook &pairing,
                                 const QStringList &actions, QObject *parent)
    : QObject(parent), m_socket(std::move(socket)), m_pairing(pairing), m_actions(actions)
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
    m_socket->disconnect(this);
    m_socket->abort();
}

void WebPanelSession::send(const QByteArray &json)
{
    m_socket->sendTextMessage(QString::fromUtf8(json));
}

void WebPanelSession::close(int code, const QString &reason)
{
    m_socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}

void WebPanelSession::received(const QString &text)
{
    if (!m_rate.admit())
        return refuse(QStringLiteral("too many messages"));
    const WebMessage message = WebMessage::parse(text.toUtf8(), m_actions);
    if (!m_paired) {
        if (message.kind == WebMessage::Kind::Hello && m_pairing.knows(message.token)) {
            m_paired = true;
            m_token = message.token;
            m_helloTimer.stop();
            emit paired();
        } else {
            close(CloseUnpaired, QStringLiteral("not paired"));
        }
        return;
    }
    if (message.kind == WebMessage::Kind::Press)
        emit pressed(message.action);
    else if (message.kind == WebMessage::Kind::Refused)
        refuse(message.reason);
}

void WebPanelSession::refuse(const QString &reason)
{
    if (m_logged.contains(reason))
        return;
    m_logged.insert(reason);
    qWarning("web panel: refused a message from %s: %s", qPrintable(m_socket->peerAddress().toString()),
             qPrintable(reason));
    send(QByteArrayLiteral("{\"type\":\"refused\",\"reason\":\"") + reason.toUtf8() + "\"}");
}
