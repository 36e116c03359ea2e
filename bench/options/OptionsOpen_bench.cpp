// The options dialog as the driver opens it: a click on 設定... on the panel
// to the dialog's first paint on the screen, the first time in a freshly
// started program and the second time. Each run is a program of its own (a
// copy of this one started with --once), so every first opening is a first.
//
//   options_open_bench [RUNS] [--settle MS]
//                 RUNS (default 20) programs, each opening the dialog MS
//                 (default 1500) after its start; with less than a second
//                 the dialog is still to be made when it is opened
//
// The platform is the caller's: QT_QPA_PLATFORM=offscreen, or xcb with a
// DISPLAY (xvfb-run -a -s '-screen 0 1280x1024x24' options_open_bench).
#include "bench/Spread.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "settings/OptionValues.h"
#include "settings/ui/frmOption.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Closes the dialog once it has painted, noting when.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QElapsedTimer &clock) : m_clock(clock) {}
    qint64 paintedNs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || paintedNs >= 0 || !widget
            || !qobject_cast<frmOption *>(widget->window()) || !widget->window()->isVisible() || m_waiting)
            return false;
        m_waiting = true;
        // After the whole window has painted and been flushed.
        QTimer::singleShot(0, widget->window(), [this, dialog = qobject_cast<QDialog *>(widget->window())] {
            paintedNs = m_clock.nsecsElapsed();
            m_waiting = false;
            dialog->done(QDialog::Rejected); // the dialog itself has no Cancel
        });
        return false;
    }

private:
    QElapsedTimer &m_clock;
    bool m_waiting = false;
};

int once(int argc, char **argv, int settleMs)
{
    QApplication app(argc, argv);
    Program program;
    program.panel().setExitQuestion([] { return false; });
    program.setProgramEnd([] {});
    program.startUp();
    ::options().setText(Option::FareFolder, QStringLiteral(LUMICA_ROUTES_DIR));
    ::options().setText(Option::TapeFolder, QStringLiteral(LUMICA_ROUTES_DIR));
    // As the driver meets it: some time after the start.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    for (int opening = 0; opening < 2; ++opening) {
        QElapsedTimer clock;
        FirstPaint painted(clock);
        app.installEventFilter(&painted);
        clock.start();
        QTest::mouseClick(program.panel().Command4(), Qt::LeftButton);
        app.removeEventFilter(&painted);
        std::printf("%.3f\n", painted.paintedNs / 1e6);
        std::fflush(stdout);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 20, settleMs = 1500;
    bool isChild = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        if (word == "--once")
            isChild = true;
        else if (word == "--settle" && i + 1 < argc)
            settleMs = QByteArray(argv[++i]).toInt();
        else if (word.toInt() > 0)
            runs = word.toInt();
    }
    if (isChild)
        return once(argc, argv, settleMs);
    QList<double> first, second, ratio;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("HOME"), home.path());
        if (!env.contains(QStringLiteral("SDL_AUDIODRIVER")))
            env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(home.path());
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath(),
                    {QStringLiteral("--once"), QStringLiteral("--settle"), QString::number(settleMs)});
        child.waitForFinished(60000);
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        if (lines.size() < 2 || lines[0].toDouble() <= 0 || lines[1].toDouble() <= 0) {
            std::fprintf(stderr, "options_open_bench: run %d measured nothing\n", run);
            return 1;
        }
        first << lines[0].toDouble();
        second << lines[1].toDouble();
        ratio << lines[0].toDouble() / lines[1].toDouble();
    }
    std::printf("opened %d ms after the start\n", settleMs);
    std::printf("options dialog, 設定... to painted, first opening:  %s\n", qPrintable(describe(spreadOf(first), "ms")));
    std::printf("options dialog, 設定... to painted, second opening: %s\n", qPrintable(describe(spreadOf(second), "ms")));
    std::printf("first / second in the same run:                     %s\n", qPrintable(describe(spreadOf(ratio), "x", 2)));
    return 0;
}
