// From a device's データ送り/データ戻し sent over the web panel's socket until
// the device hears the state with the board's new stop: the message read,
// the panel's button clicked, the 60 cells and the strip set, the state
// sent back. Route 12 of the demo, the program offscreen, the device in the
// same process on loopback. The floor is web_echo_floor.
//   QT_QPA_PLATFORM=offscreen build/bench/remote/web_step_bench [TAPS]
#include "bench/Spread.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "platform/Clock.h"
#include "program/Program.h"
#include "remote/MessageRate.h"
#include "remote/ui/WebPanel.h"
#include "settings/OptionValues.h"
#include "tests/remote/WebPanelClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    const int taps = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    options().setText(Option::FareFolder, QStringLiteral(LUMICA_ASSET_DIR "/routes"));
    Program program;
    struct NoPause : Clock
    {
        void sleepMs(std::int32_t) override {}
        QDate today() const override { return QDate::currentDate(); }
    } noPause;
    program.panel().setClock(noPause);
    program.panel().setExitQuestion([] { return false; });
    program.startUp();
    WebPanelSettings settings;
    settings.enabled = true;
    settings.port = 18482;
    settings.address = QStringLiteral("127.0.0.1");
    if (auto error = program.webPanel().apply(settings)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    const quint16 port = program.webPanel().server().port();
    const QUrl base(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    SocketClient device(base.toString().chopped(1));
    device.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    device.hello(pairWith(base, program.webPanel().server().pairingCode()));
    for (const char *action : {"route", "digit1", "digit2", "section", "digit1", "reset"}) {
        QTest::qWait(60);
        device.press(action);
    }
    if (!waitUntil([] { return operationState().RowCount > 0; })) {
        std::fprintf(stderr, "route 12 did not load\n");
        return 1;
    }

    QList<double> ms;
    int direction = 1;
    for (int i = 0; i < taps; ++i) {
        const int row = operationState().CurrentRow;
        if (row == 0 || row == operationState().RowCount - 1)
            direction = row == 0 ? 1 : 0;
        const int expected = row + (direction ? 1 : -1);
        // Paced below the rate a device is heard at; the wait is not measured.
        QTest::qWait(1000 / MessageRate::PerSecond + 5);
        const qsizetype from = device.messages().size();
        QElapsedTimer timer;
        timer.start();
        device.press(direction ? "stepNext" : "stepBack");
        const bool heard = waitUntil([&] {
            return operationState().CurrentRow == expected && device.messages().size() > from;
        });
        if (!heard) {
            std::fprintf(stderr, "tap %d was not answered\n", i);
            return 1;
        }
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::printf("web panel tap to the new stop heard: %s\n", qPrintable(describe(spreadOf(ms), "ms")));
    return 0;
}
