/*
 * Plays the device's side of the panel, and can do so in the very thread the server runs in,
 * because each wait turns the event loop instead of blocking. HTTP requests, pairing and the
 * WebSocket client are all built on that one wait. A usual run pairs with a code to get a token,
 * opens a socket, says hello with the token and then waits for a state. Messages are kept in order
 * of arrival, so a test can look back at them.
 */
#pragma once

// A device as the tests play it: HTTP requests and a WebSocket to the web
// panel's server, waiting in the event loop (with a bound only against a
// hang) for what it answers.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWebSocket>

#include <functional>

// The condition is tested before the bound, so one that already holds returns true without running
// events. A condition that is always false makes a pause during which the server still works.
inline bool waitUntil(const std::function<bool()> &done, int boundMs = 10000)
{
    QDeadlineTimer bound(boundMs);
    while (!done()) {
        if (bound.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct HttpReply
{
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

inline HttpReply httpRequest(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
                             const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The manager lives for this call only, so no connection is carried over to the next request.
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    waitUntil([reply] { return reply->isFinished(); });
    // The status is 0 when no HTTP answer came, as after a failed connection or once the bound ran
    // out.
    HttpReply result{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                     reply->rawHeaderPairs()};
    delete reply;
    return result;
}

// Pairs with `code` as the page does; the token, or empty.
inline QString pairWith(const QUrl &base, const QString &code)
{
    const HttpReply reply = httpRequest("POST", base.resolved(QUrl(QStringLiteral("/pair"))),
                                        QJsonDocument(QJsonObject{{QStringLiteral("code"), code}}).toJson(),
                                        {{"Content-Type", "application/json"}});
    // A body without a token, or one that is not JSON, yields an empty string at the end of this
    // chain.
    return QJsonDocument::fromJson(reply.body).object().value(QLatin1String("token")).toString();
}

class SocketClient
{
public:
    explicit SocketClient(const QString &origin) : m_socket(origin)
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            // Text that is not a JSON object is kept as an empty object, so it still takes a place
            // in the list.
            m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] {
            m_closed = true;
            m_closeCode = m_socket.closeCode();
        });
    }

    bool open(const QUrl &url)
    {
        m_socket.open(url);
        // m_closed is not reset after a close, so a client that has closed once gets false here;
        // to connect again with the same client, go through socket().
        return waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closed; }) &&
               !m_closed;
    }
    void send(const QByteArray &json) { m_socket.sendTextMessage(QString::fromUtf8(json)); }
    void hello(const QString &token) { send(R"({"type":"hello","token":")" + token.toUtf8() + "\"}"); }
    void press(const char *action) { send(R"({"type":"press","action":")" + QByteArray(action) + "\"}"); }

    // The newest state from message `from` on, after waiting for one that `matches`.
    std::optional<QJsonObject> stateWhere(const std::function<bool(const QJsonObject &)> &matches,
                                          qsizetype from = 0, int boundMs = 10000)
    {
        std::optional<QJsonObject> found;
        waitUntil(
            [&] {
                // There is no early exit: of matching states at places 3 and 7, the one at 7 is
                // returned. States that came before the call count too, unless `from` skips them.
                for (qsizetype i = from; i < m_messages.size(); ++i) {
                    const QJsonObject &message = m_messages[i];
                    if (message.value(QLatin1String("type")) == QLatin1String("state") && matches(message))
                        found = message;
                }
                return found.has_value();
            },
            boundMs);
        return found;
    }
    int stateCount() const
    {
        return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(), [](const QJsonObject &m) {
            return m.value(QLatin1String("type")) == QLatin1String("state");
        }));
    }
    bool waitClosed(int boundMs = 10000) { return waitUntil([this] { return m_closed; }, boundMs); }
    bool closed() const { return m_closed; }
    int closeCode() const { return m_closeCode; }
    QWebSocket &socket() { return m_socket; }
    // This is the live list, which grows whenever events run.
    const QList<QJsonObject> &messages() const { return m_messages; }

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_messages;
    bool m_closed = false;
    int m_closeCode = 0;
};
