// Measures how much of one core the stop-name strip takes while a long name
// scrolls: process CPU time over wall time for 10 s of movement at the
// default speed. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
//   chimei_scroll_cpu [SECONDS]

#include "bench/CpuTime.h"
#include "scroller/ui/ChimeiCtl_E.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    ChimeiCtl_E strip;
    strip.show();
    // No start pause: every measured second is spent moving the name.
    strip.setScrollStartWait(0);
    app.processEvents();

    // 12 glyphs: 776 pixels a run, longer than the measurement at 50 px/s.
    strip.SetChimei(QString::fromUtf8("県立中央病院・市役所前東口"));
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const double offsetStart = strip.canvasOffset();

    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();

    const double cpu = cpuSeconds() - cpuStart;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    std::printf("scrolled %.1f pixels in %.2f s\n", offsetStart - strip.canvasOffset(), elapsed);
    std::printf("CPU %.3f s, share of one core %.2f %%\n", cpu, 100.0 * cpu / elapsed);
    return 0;
}
