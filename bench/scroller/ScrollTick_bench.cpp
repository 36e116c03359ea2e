// CPU of one frame of the stop-name strip's scroll inside the real board
// (the program's Form1, shown offscreen): the frame's catch-up to a clock
// moved on by one frame interval, and the repaint with its flush that follows
// a move by a whole pixel. Names of 6 (the longest that stands still), 7, 20
// and 200 glyphs: the cost of a frame should not grow with the name.
#include "board/ui/Form1.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "scroller/ui/ChimeiCtl_E.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString nameOf(int glyphs)
{
    const QString pool = QStringLiteral("中央郵便局前停留所県立病院市役所東口北台車庫");
    QString name;
    for (int i = 0; i < glyphs; ++i)
        name += pool.at(i % pool.size());
    return name;
}

void scrollFrames(benchmark::State &state)
{
    Program program;
    program.panel().setExitQuestion([] { return false; });
    program.setProgramEnd([] {});
    program.startUp();
    QApplication::processEvents();

    ChimeiCtl_E &strip = *program.board().ChimeiCtl();
    std::chrono::nanoseconds now{0};
    strip.setClock([&now] { return now; });
    // No pause before or between runs: every frame moves the name.
    strip.setScrollStartWait(0);
    strip.SetChimei(nameOf(static_cast<int>(state.range(0))));
    QApplication::processEvents();

    constexpr std::chrono::milliseconds kFrame{16};
    double moved = 0.0;
    for (auto _ : state) {
        const double before = strip.canvasOffset();
        now += kFrame;
        strip.scrollTick();
        QApplication::processEvents();
        const double step = before - strip.canvasOffset();
        if (step > 0)
            moved += step;
    }
    state.counters["px_per_frame"] = benchmark::Counter(moved / static_cast<double>(state.iterations()));
    state.counters["scrolling"] = strip.isScrolling() ? 1 : 0;
    state.SetComplexityN(state.range(0));
}
// A name that stands still: the frame timer is stopped, so a frame is only
// the call; the floor of the scrolling cases.
void BM_StillNameFrameInBoard(benchmark::State &state)
{
    scrollFrames(state);
}
BENCHMARK(BM_StillNameFrameInBoard)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_ScrollFrameInBoard(benchmark::State &state)
{
    scrollFrames(state);
}
// o1: the fit's RMS tells how far the lengths are from one flat cost.
BENCHMARK(BM_ScrollFrameInBoard)->Arg(7)->Arg(20)->Arg(200)->Complexity(benchmark::o1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
