// Time to show a stop name on the strip, from the text to the drawn canvas,
// for an ordinary name and for names up to the 65,535 bytes a fare file
// record can hold. The floor is clearing a canvas of the same size, the least
// any drawing of the name has to do.
#include "scroller/ui/ChimeiCtl_E.h"
#include "scroller/ChimeiLayout.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_SetChimei(benchmark::State &state)
{
    const QString name = QString::fromUtf8("駅").repeated(static_cast<int>(state.range(0)));
    ChimeiCtl_E strip;
    strip.setScrollStartWait(1 << 30); // keep the scroll in its start pause
    for (auto _ : state) {
        strip.SetChimei(name);
        benchmark::DoNotOptimize(strip.canvasImage().constBits());
    }
    state.counters["canvas_rows"] = strip.canvasHeight();
}
// 10 glyphs, the bound, and the longest names a record holds (60,000 and 65,534 bytes).
BENCHMARK(BM_SetChimei)->Arg(10)->Arg(ChimeiLayout::kMaxGlyphs)->Arg(30000)->Arg(32767)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ClearCanvasFloor(benchmark::State &state)
{
    const int glyphs = std::min(static_cast<int>(state.range(0)), ChimeiLayout::kMaxGlyphs);
    QImage canvas(37, std::max(192, 32 * glyphs), QImage::Format_RGB32);
    for (auto _ : state) {
        canvas.fill(Qt::gray);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_ClearCanvasFloor)->Arg(10)->Arg(32767)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
