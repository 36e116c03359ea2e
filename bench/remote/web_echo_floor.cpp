// The floor of web_step_bench: the same device on loopback sends the same
// message to a bare Qt WebSocket server, which answers with a state of the
// same size at once. Nothing of the program is linked.
//   build/bench/remote/web_echo_floor [TAPS]
#include "bench/Spread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int taps = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    QWebSocketServer server(QStringLiteral("floor"), QWebSocketServer::NonSecureMode);
    // Port 0 lets the system pick a free port; the device's address below reads it back with
    // serverPort().
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 1;
    const QString state = QStringLiteral(R"({"type":"state","route":"12","section":"1","stop":"本町二丁目",)"
                                         R"("tapeUsable":true,"tapeCaption":"音合使用可","backlight":0,)"
                                         R"("lateNight":false,"displayCleared":false,"enabled":{}})");
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        QWebSocket *peer = server.nextPendingConnection();
        // The peer is also the context object, so the connection ends with its socket. The state
        // is taken by reference and must outlive the event handling, which it does as a local of
        // main.
        QObject::connect(peer, &QWebSocket::textMessageReceived, peer, [peer, &state] { peer->sendTextMessage(state); });
    });
    QWebSocket device;
    int answers = 0;
    QObject::connect(&device, &QWebSocket::textMessageReceived, [&] { ++answers; });
    device.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.serverPort())));
    // Server and device share this thread, so waiting has to run the event loop or neither would
    // move. It gives up after 10 s, and the last call of done() decides the result.
    auto waitFor = [](const std::function<bool()> &done) {
        QDeadlineTimer bound(10000);
        while (!done() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    // The handshake is finished before the first tap, so it is in no measurement.
    if (!waitFor([&] { return device.state() == QAbstractSocket::ConnectedState; }))
        return 1;
    QList<double> ms;
    for (int i = 0; i < taps; ++i) {
        // One message is under way at a time, so a count above this one means that this tap was
        // answered.
        const int before = answers;
        QElapsedTimer timer;
        timer.start();
        device.sendTextMessage(QStringLiteral(R"({"type":"press","action":"stepNext"})"));
        if (!waitFor([&] { return answers > before; }))
            return 1;
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::printf("bare WebSocket round trip: %s\n", qPrintable(describe(spreadOf(ms), "ms")));
    return 0;
}
