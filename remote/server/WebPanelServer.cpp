/*
 * Serves the panel's page and the pairing over HTTP, and holds a session for each WebSocket.
 * Starting reads the page files into memory and binds one listener per address to a single HTTP
 * server; from there answer() handles plain requests and acceptSockets() the upgrades, both after
 * checking Host and Origin. A device trades the code for a token at /pair, and the token makes its
 * socket a paired one, which receives the state and may send presses. Sessions are listed in order
 * of arrival, which the choice of the oldest relies on, and closing ones leave the list at once.
 */
#include "remote/server/WebPanelServer.h"

#include "platform/RegularFile.h"
#include "remote/server/LocalNetwork.h"
#include "remote/server/LocalTcpServer.h"
#include "remote/server/WebPanelHttp.h"
#include "remote/server/WebPanelSession.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>

#include <algorithm>

namespace {

constexpr qint64 kMaxPageFileBytes = 512 * 1024;
constexpr qsizetype kMaxPairBodyBytes = 256;
const char *const kPageFiles[] = {"index.html", "panel.js", "panel.css"};

// The form a Host header has: brackets keep the colons of an IPv6 address apart from the port's,
// as in "[fd00::1]:8482". The pairing address and the Host check both use it, so they spell an
// address alike.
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
    // Scripts and styles may come only from this server's own files, so inline ones in index.html
    // would not run; only images may also be data: URLs. Framing is forbidden here and by
    // X-Frame-Options.
    response.setHeader("Content-Security-Policy",
                       "default-src 'self'; connect-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
    return response;
}

} // namespace

WebPanelServer::WebPanelServer(const QString &webFolder, const QStringList &actions, SteadyClock now,
                               QObject *parent)
    : QObject(parent), m_webFolder(webFolder), m_actions(actions), m_pairing({}, std::move(now)),
      m_peerConnections(std::make_shared<LocalTcpServer::PeerCounts>())
{
    m_pairing.setChanged([this] { emit devicesChanged(); });
}

WebPanelServer::~WebPanelServer()
{
    // The sessions are children of this object and were handed m_pairing and m_log. Left to
    // QObject's destructor, they would still exist after those members are gone.
    stop();
}

std::optional<QString> WebPanelServer::start(const QList<QHostAddress> &addresses, quint16 port, bool anyPeer)
{
    // A restart begins from nothing: the sessions, listeners and tokens of the run before end
    // here, even if this start then fails.
    stop();
    // Read before any listener opens, so a missing file is a reason not to start, and requests are
    // answered from memory.
    for (const char *name : kPageFiles) {
        const auto file = RegularFile::readWhole(m_webFolder + u'/' + QLatin1String(name), kMaxPageFileBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read)
            return QStringLiteral("Webパネルのファイルが見つかりません: %1").arg(QLatin1String(name));
        m_files[name] = file.bytes;
    }
    m_http = std::make_unique<WebPanelHttp>(QStringLiteral("/ws"),
                                            [this](const QHttpServerRequest &request) { return answer(request); });
    connect(m_http.get(), &WebPanelHttp::newWebSocketConnection, this, &WebPanelServer::acceptSockets);
    // Port 0 lets the system choose for the first address, and the others then have to take the
    // same one: if it gives 40123, all listen at 40123. The Host check and the pairing address
    // know only one port.
    quint16 chosen = port;
    for (const QHostAddress &address : addresses) {
        // The listener belongs to m_http, so resetting that closes it. The peer counts are shared,
        // so a peer cannot get a fresh allowance by connecting to another address.
        auto *listener = new LocalTcpServer(!anyPeer, BytesPerConnection, m_peerConnections, m_log, m_http.get());
        if (!listener->listen(address, chosen)) {
            // Taken before stop(), which deletes the listener along with m_http. Listeners already
            // open for earlier addresses are closed too: it is all of them or none.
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

// Also called before each start and after a failed one, so it has to work with nothing running.
void WebPanelServer::stop()
{
    // Also those closing, which are no longer among the sessions.
    m_sessions.clear();
    qDeleteAll(findChildren<WebPanelSession *>(Qt::FindDirectChildrenOnly));
    m_http.reset();
    m_addresses.clear();
    m_port = 0;
    m_files.clear();
    // With no device paired the book is left as it is, code included.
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

// Counts listed sessions only, so one that is closing no longer holds a place.
int WebPanelServer::connectedCount() const
{
    return static_cast<int>(std::count_if(m_sessions.begin(), m_sessions.end(),
                                          [](const WebPanelSession *s) { return s->isPaired(); }));
}

int WebPanelServer::unpairedCount() const
{
    return static_cast<int>(m_sessions.size()) - connectedCount();
}

QHttpServerResponse WebPanelServer::answer(const QHttpServerRequest &request)
{
    using Method = QHttpServerRequest::Method;
    // The request's path is only compared with this table and never becomes a file name. Each file
    // here must also be in kPageFiles, or pageFile() would look for one that start() has not read.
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
        // A response can be moved but not copied, hence the move out of the optional.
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

// The pages' own site: a page the server sent, at one of its names.
bool WebPanelServer::ownOrigin(const QByteArray &origin) const
{
    return origin.startsWith("http://") && allowedHost(origin.mid(7));
}

// A Host the server does not answer to is a page elsewhere that renamed its
// own site to this address (DNS rebinding); an Origin of another site is a
// page elsewhere that sends the user's browser here.
std::optional<QHttpServerResponse> WebPanelServer::refusedRequest(const QHttpServerRequest &request)
{
    using Status = QHttpServerResponse::StatusCode;
    if (!allowedHost(request.value("Host")))
        return refused(request.remoteAddress(), QStringLiteral("a request for another host"),
                       QHttpServerResponse(Status::MisdirectedRequest));
    const QByteArray origin = request.value("Origin");
    // A missing Origin passes, because browsers leave it out when a page is simply opened. Sockets
    // are held to more: refusedSocket() wants one.
    if (!origin.isEmpty() && !ownOrigin(origin))
        return refused(request.remoteAddress(), QStringLiteral("a request from another site"),
                       QHttpServerResponse(Status::Forbidden));
    return std::nullopt;
}

QHttpServerResponse WebPanelServer::refused(const QHostAddress &peer, const QString &kind,
                                            QHttpServerResponse response)
{
    m_log.refused(LocalNetwork::peerKey(peer), kind);
    return response;
}

QHttpServerResponse WebPanelServer::pageFile(const QByteArray &name, const QByteArray &mimeType) const
{
    return withPageHeaders(QHttpServerResponse(mimeType, m_files.at(name)));
}

// The code is judged last, after the host, the origin, the content type and the size, so a request
// turned away earlier never reaches m_pairing and cannot count as a wrong code.
QHttpServerResponse WebPanelServer::pair(const QHttpServerRequest &request)
{
    using Status = QHttpServerResponse::StatusCode;
    if (auto refusal = refusedRequest(request))
        return std::move(*refusal);
    const QHostAddress peer = request.remoteAddress();
    // A form cannot send JSON across sites without asking first, and the
    // server never answers that question.
    if (!request.value("Content-Type").startsWith("application/json"))
        return refused(peer, QStringLiteral("a pairing not in JSON"), QHttpServerResponse(Status::UnsupportedMediaType));
    if (request.body().size() > kMaxPairBodyBytes)
        return refused(peer, QStringLiteral("an oversized pairing"), QHttpServerResponse(Status::PayloadTooLarge));
    // A body that is no JSON object reads as an empty one, and a code that is missing or no string
    // as empty text, so both are judged like any other code.
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    const PairingBook::Outcome outcome =
        m_pairing.pair(body.value(QLatin1String("code")).toString(), LocalNetwork::peerKey(peer));
    if (outcome.refusal == PairingBook::Refusal::Suspended)
        return refused(peer, QStringLiteral("a pairing while suspended"), suspendedAnswer(outcome.retryAfterMs));
    if (!outcome.token) {
        // Too many devices is told apart from a wrong code: the device hears "full", and nothing
        // goes to the log. Both answers are Forbidden.
        const bool full = outcome.refusal == PairingBook::Refusal::TooManyDevices;
        if (!full)
            m_log.refused(LocalNetwork::peerKey(peer), QStringLiteral("a wrong pairing code"));
        return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), full ? QStringLiteral("full")
                                                                               : QStringLiteral("wrong-code")}},
                                   Status::Forbidden);
    }
    // The token is the device's key: no cache along the way may keep it.
    QHttpServerResponse response(QJsonObject{{QStringLiteral("token"), *outcome.token}});
    response.setHeader("Cache-Control", "no-store");
    return response;
}

// The try was not judged: the device is told, in whole seconds, how long to wait.
QHttpServerResponse WebPanelServer::suspendedAnswer(qint64 retryAfterMs)
{
    // Rounded up, so that the device does not return too early: 1 ms becomes 1 second and 1500 ms
    // becomes 2.
    const qint64 seconds = (retryAfterMs + 999) / 1000;
    QHttpServerResponse response(QJsonObject{{QStringLiteral("error"), QStringLiteral("suspended")},
                                             {QStringLiteral("retryAfter"), seconds}},
                                 QHttpServerResponse::StatusCode::TooManyRequests);
    response.setHeader("Retry-After", QByteArray::number(seconds));
    response.setHeader("Cache-Control", "no-store");
    return response;
}

void WebPanelServer::acceptSockets()
{
    // One signal may stand for several waiting sockets. m_http is looked at again each round
    // because taking a socket can emit devicesChanged, and a handler that stops the server resets
    // it.
    while (m_http && m_http->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http->nextPendingWebSocketConnection();
        if (refusedSocket(*socket))
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("refused"));
        else
            takeSocket(std::move(socket));
    }
}

// The same checks as the pages': the Host it was opened for, the page's own
// origin, and the socket's one path.
bool WebPanelServer::refusedSocket(const QWebSocket &socket)
{
    // The first check that fails gives the kind for the log. A socket without an Origin is refused
    // here, unlike a page request.
    QString kind;
    if (!allowedHost(socket.request().rawHeader("Host")))
        kind = QStringLiteral("a socket for another host");
    else if (!ownOrigin(socket.origin().toLatin1()))
        kind = QStringLiteral("a socket from another site");
    else if (socket.requestUrl().path() != QLatin1String("/ws"))
        kind = QStringLiteral("a socket on another path");
    if (kind.isEmpty())
        return false;
    m_log.refused(LocalNetwork::peerKey(socket.peerAddress()), kind);
    return true;
}

// A socket opened with a known token is paired and taken at once; one with
// a token no longer known is told so, so that its page pairs again; one
// without waits for its hello in the unpaired sockets' few places.
void WebPanelServer::takeSocket(std::unique_ptr<QWebSocket> socket)
{
    const QString peer = LocalNetwork::peerKey(socket->peerAddress());
    const QString token = QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("token"));
    auto *session = new WebPanelSession(std::move(socket), peer, m_pairing, m_actions, m_log, this);
    // Connected before the hello below, so that a paired signal sent during it is not missed. Room
    // is made before the state goes out.
    connect(session, &WebPanelSession::paired, this, [this, session] {
        makeRoomForPaired(*session);
        sendState(*session);
        emit devicesChanged();
    });
    // Each press runs from the event loop, not inside the socket's own
    // handler, the way a click on the panel does.
    connect(session, &WebPanelSession::pressed, this, &WebPanelServer::pressed, Qt::QueuedConnection);
    // The session may have left the list through closeSession() already; erasing then finds
    // nothing. It is deleted later because it is still inside its own signal here.
    connect(session, &WebPanelSession::ended, this, [this, session] {
        std::erase(m_sessions, session);
        session->deleteLater();
        emit devicesChanged();
    });
    if (token.isEmpty()) {
        // Room is made before the newcomer is listed, so it is neither counted nor chosen to give
        // way.
        makeRoomForUnpaired(peer);
        m_sessions.push_back(session);
    } else if (m_pairing.knows(token)) {
        // Listed before its hello: the paired handler counts sessions through the list, and this
        // one has to be among them.
        m_sessions.push_back(session);
        session->hello(token);
    } else {
        // Never listed, so it takes no place and gets no state; it remains a child of the server
        // until it has ended or stop() deletes it.
        session->close(WebPanelSession::CloseUnpaired, QStringLiteral("not paired"));
    }
}

// The session leaves the list before it closes, so its place is free for the newcomer at once. The
// object itself stays until its ended signal or stop().
void WebPanelServer::closeSession(WebPanelSession *session, int code, const QString &reason)
{
    std::erase(m_sessions, session);
    session->close(code, reason);
}

// The oldest unpaired socket of the peer gives way, then the oldest of all.
void WebPanelServer::makeRoomForUnpaired(const QString &peer)
{
    // Without a peer given, all peers count. The first match is the oldest, as newcomers are added
    // at the end. One is returned only when the limit is reached: were it 4 with 4 waiting, one
    // gives way and the newcomer makes it 4 again.
    const auto oldestUnpaired = [this](const QString *ofPeer, int limit) -> WebPanelSession * {
        int count = 0;
        WebPanelSession *oldest = nullptr;
        for (WebPanelSession *s : m_sessions) {
            if (s->isPaired() || (ofPeer && s->peer() != *ofPeer))
                continue;
            oldest = oldest ? oldest : s;
            ++count;
        }
        return count >= limit ? oldest : nullptr;
    };
    if (WebPanelSession *oldest = oldestUnpaired(&peer, UnpairedPerPeer))
        closeSession(oldest, WebPanelSession::CloseCrowded, QStringLiteral("crowded"));
    // Counted anew, so a socket that just gave way for its peer is no longer included, and a
    // second one closes only if all places are still taken.
    if (WebPanelSession *oldest = oldestUnpaired(nullptr, UnpairedInAll))
        closeSession(oldest, WebPanelSession::CloseCrowded, QStringLiteral("crowded"));
}

// A paired device is always taken: over the cap, the oldest socket of its
// own token gives way (a page it left behind), else the oldest paired one.
void WebPanelServer::makeRoomForPaired(const WebPanelSession &newcomer)
{
    // The newcomer is already in this count, so exactly MaxSessions is still within the cap. As
    // this runs at each pairing, closing one session is enough.
    if (connectedCount() <= MaxSessions)
        return;
    WebPanelSession *oldest = nullptr;
    for (WebPanelSession *s : m_sessions) {
        if (s == &newcomer || !s->isPaired())
            continue;
        // A match on the token ends the search, while any other session is only remembered. With
        // B, A and C listed, a newcomer with A's token closes A, and one with a token of its own
        // closes B.
        if (s->token() == newcomer.token()) {
            oldest = s;
            break;
        }
        oldest = oldest ? oldest : s;
    }
    if (oldest)
        closeSession(oldest, WebPanelSession::CloseCrowded, QStringLiteral("crowded"));
}

void WebPanelServer::publishState(const QJsonObject &state)
{
    if (state == m_state)
        return;
    // Kept even when nobody is connected, since the paired handler sends it to each device that
    // comes later.
    m_state = state;
    for (WebPanelSession *session : m_sessions) {
        if (session->isPaired())
            sendState(*session);
    }
}

void WebPanelServer::sendState(WebPanelSession &session) const
{
    // The type goes into a copy. Added to m_state itself, it would make the comparison in
    // publishState() fail for a state that has not changed.
    QJsonObject message = m_state;
    message.insert(QStringLiteral("type"), QStringLiteral("state"));
    session.send(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void WebPanelServer::dropDevices()
{
    // Walks a copy, because closeSession() takes entries out of m_sessions. Sockets still waiting
    // for their hello stay open.
    for (WebPanelSession *session : std::vector(m_sessions)) {
        if (session->isPaired())
            closeSession(session, WebPanelSession::CloseUnpaired, QStringLiteral("dropped"));
    }
    // The paired sessions have left the list by now, so a devicesChanged raised by the book finds
    // none of them still counted as connected.
    m_pairing.dropAll();
}
