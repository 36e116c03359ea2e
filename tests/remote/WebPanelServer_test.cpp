/*
 * Runs a real panel server on a loopback port in the test's own thread and plays devices, guessers
 * and idle connections against it. The fixture starts the server, records the presses it passes
 * on, counts its warnings and holds the clock it was given. As both ends share one thread, nothing
 * moves until a wait turns the event loop, so effects are awaited before they are checked.
 * SocketClient stands for an orderly device, and RawPeer is used where the source address or the
 * exact bytes matter.
 */
#include "remote/server/WebPanelServer.h"

#include "remote/MessageRate.h"
#include "remote/WebMessage.h"
#include "remote/server/WebPanelSession.h"
#include "tests/remote/RawPeer.h"
#include "tests/remote/WebPanelClient.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kWebFolder = QStringLiteral(LUMICA_ASSET_DIR "/web");
const QStringList kActions{QStringLiteral("stepNext"), QStringLiteral("reset")};

// A Qt message handler is a plain function without context, so the count has to be global; SetUp
// puts it back to 0 for each fixture test.
int g_warnings = 0;
// Messages are not handed on to the previous handler, so while this one is installed they are
// counted or dropped, not printed.
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("web panel:")))
        ++g_warnings;
}

class WebPanelServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // start() returns an error text, or nothing on success. Port 0 lets the system choose a
        // free one, so the addresses below are built from server.port() afterwards.
        ASSERT_FALSE(server.start({QHostAddress(QHostAddress::LocalHost)}, 0).has_value());
        base = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
        origin = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        QObject::connect(&server, &WebPanelServer::pressed, [this](const QString &action) { pressed.append(action); });
        g_warnings = 0;
        previousHandler = qInstallMessageHandler(countWarnings);
    }
    // If SetUp stopped at its assertion, previousHandler is still null, and installing null brings
    // back Qt's default handler.
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    QUrl socketUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port())); }
    // Every call pairs one more device, with the code the server shows at that moment.
    QString pairedToken() { return pairWith(base, server.pairing().code()); }
    // A device paired and greeted, with the first state in hand.
    std::unique_ptr<SocketClient> pairedClient()
    {
        auto client = std::make_unique<SocketClient>(origin);
        // EXPECT rather than ASSERT: the fatal kind returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(client->open(socketUrl()));
        client->hello(pairedToken());
        EXPECT_TRUE(client->stateWhere([](const QJsonObject &) { return true; }).has_value());
        return client;
    }

    // The pairing throttle's time, which only the tests move on.
    qint64 now = 0;
    // Declared after `now`, which its clock reads, so the time is set before the server is built.
    WebPanelServer server{kWebFolder, kActions, [this] { return now; }};
    QUrl base;
    QString origin;
    QStringList pressed;
    QtMessageHandler previousHandler = nullptr;
};

// Gives empty bytes when the file cannot be read.
QByteArray fileBytes(const QString &name)
{
    QFile file(kWebFolder + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(WebPanelServerTest, ServesThePageItsFilesAndNothingElse)
{
    const struct { const char *path; const char *file; } pages[] = {
        {"/", "index.html"}, {"/panel.js", "panel.js"}, {"/panel.css", "panel.css"}};
    for (const auto &page : pages) {
        const HttpReply reply = httpRequest("GET", base.resolved(QUrl(QLatin1String(page.path))));
        EXPECT_EQ(reply.status, 200) << page.path;
        EXPECT_EQ(reply.body, fileBytes(QLatin1String(page.file))) << page.path;
        // Without this, an unreadable file and an empty reply would compare equal and pass.
        EXPECT_FALSE(reply.body.isEmpty());
    }
    for (const char *path : {"/index.html", "/panel.js/../../CMakeLists.txt", "/settings", "/%2e%2e/routes/12.hy3"})
        EXPECT_EQ(httpRequest("GET", base.resolved(QUrl(QLatin1String(path)))).status, 404) << path;
    // Only "not 200" is asked here, which leaves the server free in how it refuses a GET of the
    // pairing path.
    EXPECT_NE(httpRequest("GET", base.resolved(QUrl(QStringLiteral("/pair")))).status, 200);
}

TEST_F(WebPanelServerTest, RefusesRequestsForAnotherHostOrFromAnotherSite)
{
    const QUrl pair = base.resolved(QUrl(QStringLiteral("/pair")));
    const QByteArray body = R"({"code":")" + server.pairing().code().toUtf8() + "\"}";
    const QByteArray json = "application/json";
    EXPECT_EQ(httpRequest("GET", base, {}, {{"Host", "attacker.example:80"}}).status, 421);
    // This request and the text/plain one carry the right code, so the Origin and the Content-Type
    // are all that is wrong with them. The last request of the test sends the same body with both
    // in order and pairs, which shows that the code was good and that the refusals did not use it
    // up.
    EXPECT_EQ(httpRequest("POST", pair, body, {{"Content-Type", json}, {"Origin", "http://attacker.example"}}).status,
              403);
    EXPECT_EQ(httpRequest("POST", pair, body, {{"Content-Type", "text/plain"}}).status, 415);
    EXPECT_EQ(httpRequest("POST", pair, R"({"code":")" + QByteArray(300, '1') + "\"}", {{"Content-Type", json}}).status,
              413);
    EXPECT_EQ(server.pairing().deviceCount(), 0) << "none of these paired";
    EXPECT_EQ(httpRequest("POST", pair, body, {{"Content-Type", json}, {"Origin", origin.toUtf8()}}).status, 200);
    EXPECT_EQ(server.pairing().deviceCount(), 1);
}

TEST_F(WebPanelServerTest, AWrongCodeGivesNoTokenAndTheRightOneGivesOne)
{
    EXPECT_TRUE(pairWith(base, QStringLiteral("not-it")).isEmpty());
    // Sent by hand instead of through pairWith(), which returns the token alone, because the
    // reply's header is checked as well.
    const HttpReply reply = httpRequest("POST", base.resolved(QUrl(QStringLiteral("/pair"))),
                                        R"({"code":")" + server.pairing().code().toUtf8() + "\"}",
                                        {{"Content-Type", "application/json"}});
    const QString token = QJsonDocument::fromJson(reply.body).object().value(QLatin1String("token")).toString();
    EXPECT_EQ(token.size(), 32);
    EXPECT_TRUE(server.pairing().knows(token));
    EXPECT_EQ(reply.header("Cache-Control"), "no-store") << "no cache on the way keeps the token";
}

TEST_F(WebPanelServerTest, ADevicePressesOnlyAfterAHelloWithAKnownToken)
{
    // The stranger presses without any hello, and its close is awaited before a real device
    // presses, so a press let through by mistake would already stand in `pressed`.
    SocketClient stranger(origin);
    ASSERT_TRUE(stranger.open(socketUrl()));
    stranger.press("stepNext");
    ASSERT_TRUE(stranger.waitClosed());
    EXPECT_EQ(stranger.closeCode(), WebPanelSession::CloseUnpaired);

    SocketClient guesser(origin);
    ASSERT_TRUE(guesser.open(socketUrl()));
    // 32 characters is the length of a real token, so length cannot be what gives this one away.
    guesser.hello(QString(32, u'0'));
    ASSERT_TRUE(guesser.waitClosed());
    EXPECT_EQ(guesser.closeCode(), WebPanelSession::CloseUnpaired);
    EXPECT_EQ(stranger.stateCount() + guesser.stateCount(), 0) << "nothing is told before pairing";

    auto device = pairedClient();
    device->press("stepNext");
    ASSERT_TRUE(waitUntil([&] { return !pressed.isEmpty(); }));
    // The whole list is compared, so it also fails if the stranger's press had been passed on.
    EXPECT_EQ(pressed, QStringList{QStringLiteral("stepNext")});
    EXPECT_TRUE(stranger.closed() && guesser.closed());
}

TEST_F(WebPanelServerTest, DroppedDevicesAreClosedAndTheirTokensEnd)
{
    // The token is fetched separately because pairedClient() keeps its own to itself, and the same
    // token has to be tried again after the drop.
    const QString token = pairedToken();
    SocketClient device(origin);
    ASSERT_TRUE(device.open(socketUrl()));
    device.hello(token);
    ASSERT_TRUE(device.stateWhere([](const QJsonObject &) { return true; }));
    EXPECT_EQ(server.connectedCount(), 1);
    server.dropDevices();
    ASSERT_TRUE(device.waitClosed());
    EXPECT_EQ(device.closeCode(), WebPanelSession::CloseUnpaired);

    SocketClient again(origin);
    // The socket is expected to open even now; it is the hello with the ended token that gets it
    // closed.
    ASSERT_TRUE(again.open(socketUrl()));
    again.hello(token);
    ASSERT_TRUE(again.waitClosed());
    EXPECT_EQ(again.closeCode(), WebPanelSession::CloseUnpaired);
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(WebPanelServerTest, TokensEndWhenTheServerIsSwitchedOff)
{
    const QString token = pairedToken();
    // This pairs a second device, so `token` belongs to a device that has no socket open when the
    // server stops.
    auto device = pairedClient();
    server.stop();
    EXPECT_TRUE(device->waitClosed());
    EXPECT_FALSE(server.pairing().knows(token));
    // The new start may get another port, so the addresses are built again from server.port();
    // `base` and `origin` still hold the old one.
    ASSERT_FALSE(server.start({QHostAddress(QHostAddress::LocalHost)}, 0).has_value());
    SocketClient later(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    ASSERT_TRUE(later.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.port()))));
    later.hello(token);
    ASSERT_TRUE(later.waitClosed());
    EXPECT_EQ(later.closeCode(), WebPanelSession::CloseUnpaired);
}

TEST_F(WebPanelServerTest, SocketsFromAnotherOriginOrPathAreRefused)
{
    const QString token = pairedToken();
    // A null origin means the right one is used, so in the last case the path alone is wrong. The
    // token is valid in every case.
    const struct { const char *origin; const char *path; } refused[] = {
        {"http://attacker.example", "/ws"}, {"", "/ws"}, {"null", "/ws"}, {nullptr, "/other"}};
    for (const auto &c : refused) {
        SocketClient client(c.origin ? QString::fromLatin1(c.origin) : origin);
        // The result of open() is left aside; what counts is that the socket ends closed without a
        // state.
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(server.port()).arg(QLatin1String(c.path))));
        client.hello(token);
        client.press("stepNext");
        EXPECT_TRUE(client.waitClosed()) << c.origin << c.path;
        EXPECT_EQ(client.stateCount(), 0) << c.origin << c.path;
    }
    // One more turn of the loop, so that a press still under way would show up.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(WebPanelServerTest, AnOversizedFrameClosesTheSocketUnheard)
{
    auto device = pairedClient();
    // The action is a known one, so size is the only reason to refuse. parse() turns down a text a
    // little over MaxBytes with a reason; at eight times that size the socket itself must close,
    // with WebSocket code 1009.
    device->send(R"({"type":"press","action":"stepNext","pad":")" + QByteArray(8 * WebMessage::MaxBytes, 'x') + "\"}");
    ASSERT_TRUE(device->waitClosed());
    EXPECT_EQ(device->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(WebPanelServerTest, AnUnknownActionIsRefusedAndLoggedOnce)
{
    auto device = pairedClient();
    for (int i = 0; i < 3; ++i)
        device->send(R"({"type":"press","action":"setFareFolder"})");
    // The valid press marks the end: messages on one socket keep their order, so once "reset" is
    // heard the three unknown ones have been dealt with.
    device->press("reset");
    ASSERT_TRUE(waitUntil([&] { return !pressed.isEmpty(); }));
    EXPECT_EQ(pressed, QStringList{QStringLiteral("reset")});
    EXPECT_EQ(g_warnings, 1);
    const auto refusals = std::count_if(device->messages().begin(), device->messages().end(), [](const QJsonObject &m) {
        return m.value(QLatin1String("type")) == QLatin1String("refused");
    });
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(device->closed());
}

TEST_F(WebPanelServerTest, AFloodIsHeardAtTheSteadyRateAndTheProgramGoesOnAnswering)
{
    auto flooder = pairedClient();
    QElapsedTimer elapsed;
    elapsed.start();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // The timer runs in the same event loop as the server, so it ticks only if handling the flood
    // lets the loop go round.
    tick.start(5);
    // All of these are sent before the loop turns again, so the server meets them as one backlog.
    for (int i = 0; i < 1000; ++i)
        flooder->press("stepNext");
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(flooder->messages().begin(), flooder->messages().end(), [](const QJsonObject &m) {
            return m.value(QLatin1String("reason")) == QLatin1String("too many messages");
        });
    }));

    // A second socket, opened after the flood was noticed, must still be heard: the limit on one
    // may not hold back the other.
    auto other = pairedClient();
    other->press("reset");
    ASSERT_TRUE(waitUntil([&] { return pressed.contains(QStringLiteral("reset")); }));
    waitUntil([] { return false; }, 200); // what is left of the flood drains
    const double seconds = elapsed.elapsed() / 1000.0;
    const qsizetype heard = pressed.count(QStringLiteral("stepNext"));
    // The time is read after the drain and no events run before the count, so it covers each press
    // heard. If Burst were 20 and PerSecond 10, a run of 1.5 s would allow 20 + 15 + 1 = 36 of the
    // 1000 presses.
    EXPECT_LE(heard, MessageRate::Burst + MessageRate::PerSecond * seconds + 1);
    EXPECT_GE(heard, MessageRate::Burst - 1) << "the hello took one place";
    EXPECT_GT(ticks, 0) << "timers ran during the flood";
    EXPECT_EQ(g_warnings, 1) << "the flood is logged once";
    EXPECT_FALSE(other->closed());
}

TEST_F(WebPanelServerTest, TheStateGoesToPairedDevicesWhenItChanges)
{
    SocketClient unpaired(origin);
    ASSERT_TRUE(unpaired.open(socketUrl()));
    auto device = pairedClient();
    // The device already has its greeting state, so later states are counted from here.
    const int first = device->stateCount();
    server.publishState(QJsonObject{{QStringLiteral("stop"), QStringLiteral("本町二丁目")}});
    const auto state = device->stateWhere([](const QJsonObject &s) { return s.contains(QLatin1String("stop")); });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->value(QLatin1String("stop")).toString(), QStringLiteral("本町二丁目"));
    server.publishState(QJsonObject{{QStringLiteral("stop"), QStringLiteral("本町二丁目")}});
    server.publishState(QJsonObject{{QStringLiteral("stop"), QStringLiteral("北台車庫")}});
    // Three states are published and the second repeats the first, so two should arrive. Waiting
    // for the last makes the count final: a repeat, had it been sent, would have come before it.
    ASSERT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("stop")) == QStringLiteral("北台車庫"); }));
    EXPECT_EQ(device->stateCount(), first + 2) << "the same state is not sent twice";
    EXPECT_EQ(unpaired.stateCount(), 0);
}

TEST_F(WebPanelServerTest, AConnectionThatSendsTooMuchIsCutOff)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    const QByteArray header = "POST /pair HTTP/1.1\r\nHost: " + base.authority().toUtf8() +
                              "\r\nContent-Type: application/json\r\nContent-Length: 100000000\r\n\r\n";
    socket.write(header);
    const QByteArray chunk(1024 * 1024, 'x');
    qint64 sent = 0;
    // The loop stops at 40 MiB, or 41,943,040 bytes, well short of the 100,000,000 announced. The
    // body is thus never finished, and an end to the connection has to come from the server.
    while (socket.state() == QAbstractSocket::ConnectedState && sent < 40 * chunk.size()) {
        sent += socket.write(chunk);
        // Both calls are needed: this one pushes out the client's bytes, and processEvents() lets
        // the server, in the same thread, read them and cut the connection.
        socket.waitForBytesWritten(100);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_LT(sent, 40 * chunk.size()) << "cut off before all was sent";
    EXPECT_EQ(httpRequest("GET", base).status, 200) << "and the server goes on";
}

TEST_F(WebPanelServerTest, ThePairingAddressCarriesTheCodeAfterTheHash)
{
    EXPECT_EQ(server.pairingUrl(), base.toString() + QStringLiteral("#code=") + server.pairing().code());
    EXPECT_EQ(server.addresses(), QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
}

// Any code but the one shown.
QString wrongCode(const QString &code)
{
    // 000041 gives 000042, and 999999 wraps round to 000000; the padding keeps six digits.
    return QString::number((code.toInt() + 1) % 1000000).rightJustified(6, u'0');
}

// Eight keep-alive connections from one address send wrong codes, each as
// soon as its last answer came, while the server's clock moves 5 ms an
// answer through ten seconds. A handful are judged; the rest wait unjudged,
// and then even the right code waits, until the suspension is over.
TEST_F(WebPanelServerTest, AFloodOfWrongCodesFromEightConnectionsIsJudgedAtMostTenTimes)
{
    const QString wrong = wrongCode(server.pairing().code());
    std::vector<std::unique_ptr<RawPeer>> connections;
    // Counts answers by status: 403 for a code judged wrong, 429 for a try made to wait, and the
    // rest.
    int judged = 0, suspended = 0, other = 0;
    bool everyWaitSaysHowLong = true;
    for (int i = 0; i < 8; ++i) {
        auto connection = std::make_unique<RawPeer>(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(connection->waitConnected());
        connections.push_back(std::move(connection));
    }
    // Requests sent but not yet answered, over all eight connections. The handler sends the next
    // request before it returns, so the wait below sees 0 only when every chain has ended.
    int waiting = 0;
    const auto sendFrom = [&](RawPeer &connection) {
        connection.send(pairRequest(server.port(), wrong));
        ++waiting;
    };
    for (auto &connection : connections) {
        RawPeer *c = connection.get();
        // Qt calls handlers in the order they were connected, and RawPeer's own came first, so the
        // new bytes are already in its buffer when takeResponse() looks. An answer that has come
        // only in part ends the loop and is taken up at the next readyRead.
        QObject::connect(&c->socket(), &QTcpSocket::readyRead, [&, c] {
            while (const auto answer = c->takeResponse()) {
                --waiting;
                if (answer->status == 403)
                    ++judged;
                else if (answer->status == 429)
                    ++suspended, everyWaitSaysHowLong &= answer->header("Retry-After").toInt() >= 1;
                else
                    ++other;
                // At 5 ms an answer, the 2000th brings the clock to 10,000 and stops the sending.
                // That makes 8 + 1999 = 2007 requests; with at most 10 judged, some 1997 are left
                // to wait, far above the 1000 asked for.
                now += 5;
                if (now < 10000)
                    sendFrom(*c);
            }
        });
        sendFrom(*c);
    }
    ASSERT_TRUE(waitUntil([&] { return waiting == 0; }, 60000)) << waiting;
    EXPECT_LE(judged, 10);
    EXPECT_GE(judged, PairingThrottle::WrongTriesPerPeer) << "the first few are judged";
    EXPECT_GT(suspended, 1000);
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(everyWaitSaysHowLong);
    EXPECT_TRUE(server.pairing().wrongTriesSuspended());

    const QUrl pair = base.resolved(QUrl(QStringLiteral("/pair")));
    const QByteArray right = R"({"code":")" + server.pairing().code().toUtf8() + "\"}";
    const HttpReply early = httpRequest("POST", pair, right, {{"Content-Type", "application/json"}});
    ASSERT_EQ(early.status, 429) << "the right code waits too";
    // Retry-After is in seconds and the clock in milliseconds, so a wait of 3 moves it by 3000.
    now += early.header("Retry-After").toLongLong() * 1000;
    const QString token = pairedToken();
    EXPECT_TRUE(server.pairing().knows(token)) << "once the suspension is over";
}

TEST_F(WebPanelServerTest, AGuesserAtOneAddressLeavesAPhoneAtAnotherFreeToPair)
{
    RawPeer guesser(QStringLiteral("127.0.0.2"), server.port());
    ASSERT_TRUE(guesser.waitConnected());
    const QString wrong = wrongCode(server.pairing().code());
    // Three times the tries a peer is allowed, with the clock standing still, so no suspension can
    // run out during the test.
    for (int i = 0; i < 3 * PairingThrottle::WrongTriesPerPeer; ++i) {
        guesser.send(pairRequest(server.port(), wrong));
        ASSERT_TRUE(guesser.response().has_value()) << i;
    }
    // Even the right code is put off when it comes from the guesser's address, which shows that
    // the peer is held back and not the code.
    guesser.send(pairRequest(server.port(), server.pairing().code()));
    EXPECT_EQ(guesser.response()->status, 429);
    EXPECT_TRUE(server.pairing().knows(pairedToken())) << "127.0.0.1 pairs at once";
}

// Idle sockets that never say hello hold a few places of their own: a new one
// over the limit closes the oldest, per peer and in all, as crowded (the
// page then simply tries again), never a paired device's.
TEST_F(WebPanelServerTest, UnpairedSocketsHaveAFewPlacesPerPeerAndInAll)
{
    auto device = pairedClient();
    std::vector<std::unique_ptr<RawPeer>> idle;
    const auto openIdle = [&](const QString &from) {
        auto socket = std::make_unique<RawPeer>(from, server.port());
        socket->send(upgradeRequest(server.port()));
        // Waiting for the 101 answer before the next socket opens fixes their order, so idle[0] is
        // surely the oldest.
        EXPECT_TRUE(waitUntil([&] { return socket->received().startsWith("HTTP/1.1 101"); }));
        idle.push_back(std::move(socket));
    };
    // Two more than the places for one peer, so the first two must give way.
    for (int i = 0; i < WebPanelServer::UnpairedPerPeer + 2; ++i)
        openIdle(QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(waitUntil([&] { return idle[0]->closed() && idle[1]->closed(); }));
    EXPECT_EQ(server.unpairedCount(), WebPanelServer::UnpairedPerPeer);
    EXPECT_FALSE(idle[2]->closed());
    // A close frame carries its code as two bytes, high one first: 0x0FA2 = 15 * 256 + 162 = 4002.
    // Frames from a server are not masked, so the bytes can be found as they are.
    EXPECT_TRUE(idle[0]->received().contains("\x0F\xA2")) << "closed with 4002, crowded";

    for (int peer = 3; peer < 3 + WebPanelServer::UnpairedInAll / WebPanelServer::UnpairedPerPeer; ++peer) {
        for (int i = 0; i < WebPanelServer::UnpairedPerPeer; ++i)
            openIdle(QStringLiteral("127.0.0.%1").arg(peer));
    }
    ASSERT_TRUE(waitUntil([&] { return server.unpairedCount() == WebPanelServer::UnpairedInAll; }));
    EXPECT_TRUE(waitUntil([&] { return idle[2]->closed(); })) << "the oldest of all gave way";
    EXPECT_FALSE(device->closed());
    EXPECT_EQ(server.connectedCount(), 1);
}

// 32 idle sockets from eight addresses, opened afresh before each of twelve
// reconnections of a paired device (so always younger than their hello's
// timeout): the device opens its socket with its token and is served each time.
TEST_F(WebPanelServerTest, APairedDeviceIsServedAmongThirtyTwoIdleSockets)
{
    const QString token = pairedToken();
    const QUrl withToken(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(server.port()).arg(token));
    int served = 0;
    for (int round = 0; round < 12; ++round) {
        // Lives for one round, so the last round's idle sockets are gone before new ones are
        // opened.
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int i = 0; i < 32; ++i) {
            idle.push_back(std::make_unique<RawPeer>(QStringLiteral("127.0.0.%1").arg(2 + i % 8), server.port()));
            idle.back()->send(upgradeRequest(server.port()));
        }
        // Each idle socket must have been answered or closed first, so that the device really
        // arrives among them.
        waitUntil([&] {
            return std::all_of(idle.begin(), idle.end(), [](const auto &p) { return !p->received().isEmpty() || p->closed(); });
        });
        SocketClient device(origin);
        // The token is in the address, so no hello is sent; a state within three seconds counts as
        // served.
        if (device.open(withToken) && device.stateWhere([](const QJsonObject &) { return true; }, 0, 3000))
            ++served;
    }
    EXPECT_EQ(served, 12);
}

TEST_F(WebPanelServerTest, ASocketWithATokenNoLongerKnownIsToldToPairAgain)
{
    SocketClient device(origin);
    // The result of open() does not matter. A close code can only come over an opened WebSocket,
    // so the test asks the server to accept the socket first and then close it with the code for
    // unpaired.
    device.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(server.port()).arg(QString(32, u'0'))));
    ASSERT_TRUE(device.waitClosed());
    EXPECT_EQ(device.closeCode(), WebPanelSession::CloseUnpaired);
    EXPECT_EQ(device.stateCount(), 0);
}

TEST_F(WebPanelServerTest, ASocketForAnotherHostIsRefused)
{
    const QString token = pairedToken();
    RawPeer rebound(QStringLiteral("127.0.0.1"), server.port());
    // The token is valid and the Origin is the server's own; the Host is all that is wrong.
    QByteArray request = upgradeRequest(server.port(), "attacker.example:" + QByteArray::number(server.port()));
    // The trailing space confines the match to the path in the request line.
    request.replace("GET /ws ", "GET /ws?token=" + token.toLatin1() + " ");
    rebound.send(request);
    ASSERT_TRUE(rebound.waitClosed());
    EXPECT_FALSE(rebound.received().contains("\"state\"")) << "nothing told";
    EXPECT_EQ(server.connectedCount(), 0);
}

TEST_F(WebPanelServerTest, ARefusalIsLoggedOncePerPeerAndKind)
{
    // Five refusals of one kind from two peers should log two warnings. The three of another kind
    // below, all from one peer, add one more, which makes 3 for 8 refusals.
    for (const char *from : {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2"}) {
        RawPeer peer(QLatin1String(from), server.port());
        peer.send("GET / HTTP/1.1\r\nHost: attacker.example\r\n\r\n");
        ASSERT_EQ(peer.response()->status, 421) << from;
    }
    for (int i = 0; i < 3; ++i) {
        RawPeer peer(QStringLiteral("127.0.0.1"), server.port());
        // Only the header changes, so the Content-Length still fits the body.
        peer.send(pairRequest(server.port(), QStringLiteral("1")).replace("Content-Type: application/json",
                                                                          "Content-Type: text/plain"));
        ASSERT_EQ(peer.response()->status, 415);
    }
    EXPECT_EQ(g_warnings, 3) << "two peers for one kind, one for the other";
}

TEST_F(WebPanelServerTest, ConnectionCloseIsHonouredAndAnIdleConnectionEnds)
{
    // Paired before the others and silent through the whole wait, so it would be closed too if
    // paired sockets fell under the idle timeout. `now` stays put, so the test takes real seconds.
    auto device = pairedClient();
    RawPeer idle(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(idle.waitConnected());
    RawPeer once(QStringLiteral("127.0.0.1"), server.port());
    once.send("GET /panel.css HTTP/1.1\r\nHost: " + base.authority().toUtf8() + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(once.response()->status, 200);
    EXPECT_TRUE(once.waitClosed(5000)) << "closed once answered, long before the idle timeout";

    EXPECT_TRUE(idle.waitClosed(15000)) << "an idle connection ends within 15 s";
    EXPECT_FALSE(device->closed()) << "a paired device's socket is not an idle connection";
    // A state that still arrives shows the socket works, beyond merely not being reported closed.
    server.publishState(QJsonObject{{QStringLiteral("stop"), QStringLiteral("北台車庫")}});
    EXPECT_TRUE(device->stateWhere([](const QJsonObject &s) { return s.value(QLatin1String("stop")) == QStringLiteral("北台車庫"); }));
}

TEST_F(WebPanelServerTest, APeerHoldsOnlySoManyConnections)
{
    std::vector<std::unique_ptr<RawPeer>> held;
    for (int i = 0; i < LocalTcpServer::ConnectionsPerPeer + 4; ++i)
        held.push_back(std::make_unique<RawPeer>(QStringLiteral("127.0.0.2"), server.port()));
    ASSERT_TRUE(waitUntil([&] {
        return std::count_if(held.begin(), held.end(), [](const auto &p) { return p->closed(); }) == 4;
    }));
    // The wait ends as soon as four are closed; after another turn of the loop the count must
    // still be four and not have gone on rising.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const auto &p) { return p->closed(); }), 4);
    EXPECT_EQ(httpRequest("GET", base).status, 200) << "another peer is served";
    // One connection from each end is given up: whether the earliest or the latest were turned
    // away, one of the two was still open and frees a place.
    held.pop_back();
    held.erase(held.begin());
    // The server may hear of the close after the next connection: a few tries.
    std::optional<RawResponse> answer;
    // Each try's connection ends with its round, so failed tries do not pile up against the limit.
    for (int attempt = 0; attempt < 20 && !answer; ++attempt) {
        RawPeer again(QStringLiteral("127.0.0.2"), server.port());
        again.send("GET / HTTP/1.1\r\nHost: " + base.authority().toUtf8() + "\r\n\r\n");
        answer = again.response(2000);
    }
    ASSERT_TRUE(answer.has_value()) << "a place freed is taken again";
    EXPECT_EQ(answer->status, 200);
}

// On failure start() returns a text that names the cause, the missing file or the port, and the
// server must not be left listening.
TEST(WebPanelServerStart, AMissingPageOrATakenPortIsSaidAndNothingListens)
{
    WebPanelServer missing(QStringLiteral("/nonexistent"), kActions);
    const auto noPage = missing.start({QHostAddress(QHostAddress::LocalHost)}, 0);
    ASSERT_TRUE(noPage.has_value());
    EXPECT_TRUE(noPage->contains(QLatin1String("index.html")));
    EXPECT_FALSE(missing.isListening());

    WebPanelServer first(kWebFolder, kActions);
    ASSERT_FALSE(first.start({QHostAddress(QHostAddress::LocalHost)}, 0).has_value());
    WebPanelServer second(kWebFolder, kActions);
    // `first` still listens on this port, so the same address and port cannot be bound again.
    const auto taken = second.start({QHostAddress(QHostAddress::LocalHost)}, first.port());
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(taken->contains(QString::number(first.port())));
    EXPECT_FALSE(second.isListening());
}

} // namespace
