// Time from process start to the first painted board, against a bare Qt
// window that shows one line of Japanese text.
//
//   panel_first_paint [RUNS]          runs both kinds RUNS times (default 10)
//                                     as child processes and prints the medians
//   panel_first_paint --child bare    (internal) one bare window
//   panel_first_paint --child board   (internal) the board and panel start-up
//
// A child prints "painted" once its window has had its first paint; the
// parent measures from starting the child to reading that line, so process
// start, library loading and font set-up are counted for both alike.
#include "board/ui/Form1.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

class FirstPaintWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint has been handled.
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int runChild(int argc, char **argv, bool board)
{
    QApplication app(argc, argv);
    FirstPaintWatcher watcher;
    if (!board) {
        QLabel label(QStringLiteral("次は市役所前です"));
        label.installEventFilter(&watcher);
        label.show();
        return app.exec();
    }
    QElapsedTimer phase;
    phase.start();
    Program program;
    const qint64 windowsNs = phase.nsecsElapsed();
    program.panel().setExitQuestion([] { return true; });
    program.setProgramEnd([] {});
    program.board().installEventFilter(&watcher);
    program.startUp();
    const qint64 startNs = phase.nsecsElapsed();
    if (qEnvironmentVariableIsSet("PANEL_FIRST_PAINT_PHASES"))
        std::fprintf(stderr, "windows %.1f ms, start-up %.1f ms\n", windowsNs / 1e6, (startNs - windowsNs) / 1e6);
    return app.exec();
}

double runOnce(const QString &program, const QString &kind)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QStringLiteral("--child"), kind});
    while (child.waitForReadyRead(10000)) {
        if (child.readAll().contains("painted"))
            break;
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(5000);
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QByteArray(argv[2]) == "board");

    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    QList<double> bare, board;
    for (int i = 0; i < runs; ++i) {
        bare << runOnce(QCoreApplication::applicationFilePath(), QStringLiteral("bare"));
        board << runOnce(QCoreApplication::applicationFilePath(), QStringLiteral("board"));
    }
    QTextStream out(stdout);
    out << "first paint, median of " << runs << " runs (platform "
        << qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default")) << ")\n";
    out << "  bare window with one Japanese line: " << median(bare) << " ms\n";
    out << "  board and panel start-up:           " << median(board) << " ms\n";
    out << "  ratio: " << median(board) / median(bare) << " (aim: at most 1.5)\n";
    return 0;
}
