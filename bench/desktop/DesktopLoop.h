#pragma once

// What the programs that click through the X server share: the check that
// they run on a real X display, the process's CPU clock, waiting in the event
// loop without spinning, one measured click and the spread of a series.

#include "bench/Spread.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class XClicker;

namespace DesktopLoop {

// True on the xcb platform with a DISPLAY; otherwise says how to run and
// returns false (the caller exits with 2). Call before the QApplication.
bool onRealDisplay(const char *program);

// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs();
// CPU time of the X server of DISPLAY (a local Xvfb or Xorg found by its
// command line), in milliseconds; negative when it cannot be read.
double serverCpuMs();
// Wall time since the first call, in milliseconds.
double wallMs();

// Runs the event loop for this long, sleeping between events.
void runFor(int ms);
// Runs the event loop until the condition holds, looking every 20 ms.
bool runUntil(const std::function<bool()> &condition, int timeoutMs);
// Waits until every window is shown on the screen, then lets the paints in.
bool waitUntilShown(const QList<QWidget *> &windows, int timeoutMs = 10000);

// Counts the paints of one widget, or of those inside it, and keeps the time the latest ended
// (with the window's flush: the next turn of the event loop).
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget &widget, std::function<void()> onPaint = {});
    int paints() const { return m_paints; }
    double lastPaintMs() const { return m_lastPaintMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onPaint;
    bool m_pending = false;
    int m_paints = 0;
    double m_lastPaintMs = 0.0;
};

struct ClickTiming
{
    int moveSettleMs = 60;  // after moving the pointer, before the measurement
    int holdMs = 60;        // between press and release, as a finger holds it
    int settleMs = 120;     // after the release, until the process is quiet again
};

// The defaults with --hold MS and --settle MS of the command line applied.
ClickTiming timingFrom(int argc, char **argv);

struct ClickSample
{
    double cpuMs = 0.0;
    double serverMs = -1.0; // the X server's, when it can be read
    // From sending the release to the end of the watched widget's first
    // paint after it; negative when it did not paint.
    double shownMs = -1.0;
    bool handled = false;
};

// Moves to the button's centre, then measures the CPU of the process from the
// press through the release to the end of the settle time. `handled` tells
// whether the click took effect.
ClickSample click(XClicker &clicker, QWidget &button, const PaintWatch &shown, const ClickTiming &timing,
                  const std::function<bool()> &handled);
// The CPU of the same time span as one click, without a click.
double idleSpan(const ClickTiming &timing);

// A series of clicks: `prepare(i)` gives the button of the i-th click and the
// test that it took effect (read before the click, judged after it).
struct ClickTarget
{
    QWidget *button;
    std::function<bool()> handled;
};
struct ClickSeries
{
    QList<double> cpu, server, shown, idle;
    int missed = 0;
};
ClickSeries clickSeries(XClicker &clicker, int clicks, const PaintWatch &shown, const ClickTiming &timing,
                        const std::function<ClickTarget(int)> &prepare);
// Prints the series under `title`: CPU per click, the same span idle, and
// from the release to the watched widget painted (`shownWhat`).
void reportClicks(const QString &title, const ClickSeries &series, const char *shownWhat, const char *missedWhat);

// One line on standard output, flushed.
void say(const QString &line);


} // namespace DesktopLoop
