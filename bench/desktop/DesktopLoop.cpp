/*
 * Measures what a mouse click costs the process and the X server, and how soon the result is
 * painted. A series moves the pointer, presses, holds, releases and waits, reading the CPU clocks
 * around that span while a PaintWatch notes paints in the same event loop. Wall times come from
 * one shared clock, so paint and release times can be subtracted. The waits run the event loop,
 * because the clicks come back to this process as X events that it must handle itself.
 */
#include "DesktopLoop.h"

#include "tests/desktop/support/XClicker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace DesktopLoop {

bool onRealDisplay(const char *program)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // With a DISPLAY, an unset platform is pinned to xcb, so that Qt cannot choose another one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform == "xcb")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    std::fprintf(stderr,
                 "%s clicks through a real X server and needs the xcb platform.\n"
                 "DISPLAY is %s and QT_QPA_PLATFORM is %s.\n"
                 "Run it as: xvfb-run -a -s '-screen 0 1280x1024x24' %s ...\n",
                 program, qEnvironmentVariableIsEmpty("DISPLAY") ? "unset" : "set",
                 platform.isEmpty() ? "unset" : platform.constData(), program);
    return false;
}

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

namespace {

// The scheduler's own account of the process's time on a CPU, in nanoseconds:
// finer than the clock ticks of /proc/PID/stat.
QString serverSchedStat()
{
    const QByteArray display = qgetenv("DISPLAY");
    // Screen number and host are cut off: both ":99.0" and "localhost:99.0" give ":99", the form
    // in which a server has its display among its arguments.
    const QByteArray number = display.mid(display.indexOf(':')).split('.').first();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The kernel separates the arguments in cmdline with NUL bytes, so the display is compared
        // as a whole word and ":9" does not match ":99".
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        const QByteArray program = words.value(0).mid(words.value(0).lastIndexOf('/') + 1);
        if ((program == "Xvfb" || program == "Xorg" || program == "X") && words.contains(number))
            return QStringLiteral("/proc/%1/schedstat").arg(pid);
    }
    return QString();
}

} // namespace

double serverCpuMs()
{
    // Searched for once, on the first call; an empty result is kept as well, so a server started
    // later is not found.
    static const QString path = serverSchedStat();
    QFile stat(path);
    if (path.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return -1;
    // The first field is the time spent on the CPU in nanoseconds.
    return stat.readAll().split(' ').first().toDouble() / 1e6;
}

double wallMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() / 1e6;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // A condition that already holds returns true without running the event loop. Otherwise the
    // timeout is checked between waits of 20 ms, so the return can come slightly after it.
    const double end = wallMs() + timeoutMs;
    while (!condition()) {
        if (wallMs() > end)
            return false;
        runFor(20);
    }
    return true;
}

bool waitUntilShown(const QList<QWidget *> &windows, int timeoutMs)
{
    const bool shown = runUntil(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [](QWidget *w) {
                return w->windowHandle() && w->windowHandle()->isExposed();
            });
        },
        timeoutMs);
    // Runs after a timeout too, so a failure is also reported half a second later.
    runFor(500);
    return shown;
}

PaintWatch::PaintWatch(QWidget &widget, std::function<void()> onPaint)
    : QObject(&widget)
    , m_onPaint(std::move(onPaint))
{
    // The widgets inside it too: a part that paints itself (the strip's
    // moving inside) is painted without its parent.
    widget.installEventFilter(this);
    // Only the children present now are watched; widgets added later are not.
    for (QWidget *inside : widget.findChildren<QWidget *>())
        inside->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    // While a timer is pending, further paints join it: a parent and three children painted in one
    // turn count as one paint.
    if (event->type() == QEvent::Paint && !m_pending) {
        // Timed once the paint and the flush of the window are through.
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            ++m_paints;
            m_lastPaintMs = wallMs();
            if (m_onPaint)
                m_onPaint();
        });
    }
    // The event is passed on, so the watched widget still paints itself.
    return QObject::eventFilter(watched, event);
}

ClickTiming timingFrom(int argc, char **argv)
{
    ClickTiming timing;
    // Looks at each word with its successor, so an option at the very end has no value and is
    // ignored. Text that is not a number converts to 0 and leaves the default, as do zero and
    // negative values.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray word(argv[i]);
        const int ms = QByteArray(argv[i + 1]).toInt();
        if (word == "--hold" && ms > 0)
            timing.holdMs = ms;
        else if (word == "--settle" && ms > 0)
            timing.settleMs = ms;
    }
    return timing;
}

ClickSample click(XClicker &clicker, QWidget &button, const PaintWatch &shown, const ClickTiming &timing,
                  const std::function<bool()> &handled)
{
    // The pointer arrives and settles before the clocks are read, which keeps hover effects out of
    // the click's cost.
    clicker.moveTo(XClicker::centreOf(button));
    runFor(timing.moveSettleMs);

    ClickSample sample;
    const int paintsBefore = shown.paints();
    const double cpuStart = processCpuMs();
    const double serverStart = serverCpuMs();
    clicker.press();
    runFor(timing.holdMs);
    const double released = wallMs();
    clicker.release();
    runFor(timing.settleMs);
    sample.cpuMs = processCpuMs() - cpuStart;
    // Without a readable server clock the sample keeps its negative default, which clickSeries
    // leaves out.
    if (serverStart >= 0)
        sample.serverMs = serverCpuMs() - serverStart;
    sample.handled = handled();
    // A paint caused by the press alone does not count: the latest one must have ended after the
    // release was sent.
    if (shown.paints() > paintsBefore && shown.lastPaintMs() >= released)
        sample.shownMs = shown.lastPaintMs() - released;
    return sample;
}

double idleSpan(const ClickTiming &timing)
{
    // The same waits as in click(), with the first again outside the measurement, so the two
    // figures can be compared.
    runFor(timing.moveSettleMs);
    const double cpuStart = processCpuMs();
    runFor(timing.holdMs);
    runFor(timing.settleMs);
    return processCpuMs() - cpuStart;
}

// Calls `prepare` afresh before each click, so the button may change from click to click. A missed
// click adds no figures, not even an idle span; with ten clicks all handled, idle spans follow
// clicks 0, 4 and 8.
ClickSeries clickSeries(XClicker &clicker, int clicks, const PaintWatch &shown, const ClickTiming &timing,
                        const std::function<ClickTarget(int)> &prepare)
{
    ClickSeries series;
    for (int i = 0; i < clicks; ++i) {
        const ClickTarget target = prepare(i);
        const ClickSample sample = click(clicker, *target.button, shown, timing, target.handled);
        if (!sample.handled) {
            ++series.missed;
            continue;
        }
        series.cpu << sample.cpuMs;
        if (sample.serverMs >= 0)
            series.server << sample.serverMs;
        if (sample.shownMs >= 0)
            series.shown << sample.shownMs;
        // Interleaved, so that a neighbour's load falls on both alike.
        if (i % 4 == 0)
            series.idle << idleSpan(timing);
    }
    return series;
}

void reportClicks(const QString &title, const ClickSeries &series, const char *shownWhat, const char *missedWhat)
{
    say(title);
    say(QStringLiteral("  CPU per click:            ") + describe(spreadOf(series.cpu), "ms"));
    say(QStringLiteral("  same span without a click: ") + describe(spreadOf(series.idle), "ms"));
    // Left out when the server's CPU time could not be read, rather than shown as zeros.
    if (!series.server.isEmpty())
        say(QStringLiteral("  the X server's CPU:       ") + describe(spreadOf(series.server), "ms"));
    say(QStringLiteral("  release to %1: ").arg(QLatin1String(shownWhat)) + describe(spreadOf(series.shown), "ms", 2));
    if (series.missed)
        say(QStringLiteral("  %1 clicks did not %2").arg(series.missed).arg(QLatin1String(missedWhat)));
}

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Flushed so that each line appears at once even when the output goes to a pipe.
    std::fflush(stdout);
}

} // namespace DesktopLoop
