#include "remote/server/WebPanelServer.h"

#include "platform/RegularFile.h"
#include "remote/server/LocalTcpServer.h"
#include "remote/server/WebPanelHttp.h"
#include "remote/server/WebPanelSession.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>

namespace {

constexpr qint64 kMaxPageFileBytes = 512 * 1024;
constexpr qsizetype kMaxPairBodyBytes = 256;
const char *const kPageFiles[] = {"index.html", "panel.js", "panel.css"};

QByteArray hostText(const QHostAddress &address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + address.toString() + u']'
                             : address.toString();
    return host.toLatin1() + ':' + QByteArray::number(port);
}

QHttpServerResponse withPageHeaders(QHttpServerResponse response)
{
    response.setHeader("Cache-Control", "no-store");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("X-Frame-Options", "DENY");
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("Content-Security-Policy",
                       "default-src 'self'; connect-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
    return response;
}

} // namespace

WebPanelServer::WebPanelServer(const QString &webFolder, const QStringList &actions, QObject *parent)
    : QObject(parent), m_webFolder(webFolder), m_actions(actions)
{
    m_pairing.setChanged([this] { emit devicesChanged(); });
}

WebPanelServer::~WebPanelServer()
{
    stop();
}

std::optional<QString> WebPanelServer::start(const QList<QHostAddress> &addresses, quint16 port, bool anyPeer)
{
    stop();
    for (const char *name : kPageFiles) {
        const auto file = RegularFile::readWhole(m_webFolder + u'/' + QLatin1String(name), kMaxPageFileBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read)
            return QStringLiteral("Webパネルのファイルが見つかりません: %1").arg(QLatin1String(name));
        m_files[name] = file.bytes;
    }
    m_http = std::make_unique<WebPanelHttp>(QStringLiteral("/ws"),
                                            [this](const QHttpServerRequest &request) { return answer(request); });
    connect(m_http.get(), &WebPanelHttp::newWebSocketConnection, this, &WebPanelServer::acceptSockets);
    quint16 chosen = port;
    for (const QHostAddress &address : addresses) {
        auto *listener = new LocalTcpServer(!anyPeer, BytesPerConnection, m_http.get());
        if (!listener->listen(address, chosen)) {
            const QString reason = listener->errorString();
            stop();
            return QStringLiteral("%1 のポート %2 で待ち受けできません: %3")
                .arg(address.toString()).arg(chosen).arg(reason);
        }
        chosen = listener->serverPort();
        m_http->bind(listener);
        m_addresses.append(address);
    }
    m_port = chosen;
    return std::nullopt;
}

void WebPanelServer::stop()
{
    for (WebPanelSession *session : std::exchange(m_sessions, {}))
        delete session;
    m_http.reset();
    m_addresses.clear();
    m_port = 0;
    m_files.clear();
    if (m_pairing.deviceCount() > 0)
        m_pairing.dropAll();
}

QString WebPanelServer::pairingUrl() const
{
    if (m_addresses.isEmpty())
        return QString();
    const auto outside = std::find_if(m_addresses.begin(), m_addresses.end(),
                                      [](const QHostAddress &a) { return !a.isLoopback(); });
    const QHostAddress &host = outside != m_addresses.end() ? *outside : m_addresses.first();
    return QStringLiteral("http://") + QString::fromLatin1(hostText(host, m_port)) + QStringLiteral("/#code=") +
           m_pairing.code();
}

int WebPanelServer::connectedCount() const
{
    return static_cast<int>(std::count_if(m_sessions.begin(), m_sessions.end(),
                                          [](const WebPanelSession *s) { return s->isPaired(); }));
}

QHttpServerResponse WebPanelServer::answer(const QHttpServerRequest &request)
{
    using Method = QHttpServerRequest::Method;
    const struct { const char *path; const char *file; const char *type; } pages[] = {
        {"/", "index.html", "text/html; charset=utf-8"},
        {"/panel.js", "panel.js", "text/javascript; charset=utf-8"},
        {"/panel.css", "panel.css", "text/css; charset=utf-8"},
    };
    const QString path = request.url().path();
    if (request.method() == Method::Post && path == QLatin1String("/pair"))
        return pair(request);
    for (const auto &page : pages) {
        if (path != QLatin1String(page.path))
            continue;
        if (request.method() != Method::Get)
            return QHttpServerResponse(QHttpServerResponse::StatusCode::MethodNotAllowed);
        if (auto refused = refusedRequest(request))
            return std::move(*refused);
        return pageFile(page.file, page.type);
    }
    return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
}

bool WebPanelServer::allowedHost(const QByteArray &hostAndPort) const
{
    if (hostAndPort == "localhost:" + QByteArray::number(m_port))
        return true;
    return std::any_of(m_addresses.begin(), m_addresses.end(),
                       [&](const QHostAddress &a) { return hostText(a, m_port) == hostAndPort; });
}

// A Host the server does not answer to is a page elsewhere that renamed its
// own site to this address (DNS rebinding); an Origin of another site is a
// page elsewhere that sends the user's browser here.
std::optional<QHttpServerResponse> WebPanelServer::refusedRequest(const QHttpServerRequest &request) const
{
    if (!allowedHost(request.value("Host")))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::MisdirectedRequest);
    const QByteArray origin = request.value("Origin");
    if (!origin.isEmpty() && !(origin.startsWith("http://") && allowedHost(origin.mid(7))))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
    return std::nullopt;
}

QHttpServerResponse WebPanelServer::pageFile(const QByteArray &name, const QByteArray &mimeType) const
{
    return withPageHeaders(QHttpServerResponse(mimeType, m_files.at(name)));
}

QHttpServerResponse WebPanelServer::pair(const QHttpServerRequest &request)
{
    if (auto refused = refusedRequest(request))
        return std::move(*refused);
    // A form cannot send JSON across sites without asking first, and the
    // server never answers that question.
    if (!request.value("Content-Type").startsWith("application/json"))
        return QHttpServerResponse(QHttpServerResponse::StatusCode::UnsupportedMediaType);
    if (request.body().size() > kMaxPairBodyBytes)
        return QHttpServerResponse(QHttpServerResponse::StatusCode::PayloadTooLarge);
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    const PairingBook::Outcome outcome = m_pairing.pair(body.value(QLatin1String("code")).toString());
    if (!outcome.token) {
        const bool full = outcome.refusal == PairingBook::Refusal::TooManyDevices;
        return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), full ? QStringLiteral("full")
                                                                               : QStringLiteral("wrong-code")}},
                                   QHttpServerResponse::StatusCode::Forbidden);
    }
    return QHttpServerResponse(QJsonObject{{QStringLiteral("token"), *outcome.token}});
}

void WebPanelServer::acceptSockets()
{
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
        const QString origin = socket->origin();
        const bool sameSite = origin.startsWith(QLatin1String("http://")) && allowedHost(origin.mid(7).toLatin1());
        if (!sameSite || socket->requestUrl().path() != QLatin1String("/ws") ||
            m_sessions.size() >= MaxSessions) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("refused"));
            continue;
        }
        auto *session = new WebPanelSession(std::move(socket), m_pairing, m_actions, this);
        m_sessions.push_back(session);
        connect(session, &WebPanelSession::paired, this, [this, session] {
            sendState(*session);
            emit devicesChanged();
        });
        // Each press runs from the event loop, not inside the socket's own
        // handler, the way a click on the panel does.
        connect(session, &WebPanelSession::pressed, this, &WebPanelServer::pressed, Qt::QueuedConnection);
        connect(session, &WebPanelSession::ended, this, [this, session] {
            std::erase(m_sessions, session);
            session->deleteLater();
            emit devicesChanged();
        });
    }
}

void WebPanelServer::publishState(const QJsonObject &state)
{
    if (state == m_state)
        return;
    m_state = state;
    for (WebPanelSession *session : m_sessions) {
        if (session->isPaired())
            sendState(*session);
    }
}

void WebPanelServer::sendState(WebPanelSession &session) const
{
    QJsonObject message = m_state;
    message.insert(QStringLiteral("type"), QStringLiteral("state"));
    session.send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void WebPanelServer::dropDevices()
{
    for (WebPanelSession *session : m_sessions) {
        if (session->isPaired())
            session->close(WebPanelSession::CloseUnpaired, QStringLiteral("dropped"));
    }
    m_pairing.dropAll();
}
