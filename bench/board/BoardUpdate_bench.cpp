// How long one board update takes: a Value on all 60 fare cells, and a
// redraw of the whole board (every cell recoloured, the panel picture put back).
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"

#include <benchmark/benchmark.h>

namespace {

Form1 &board()
{
    static Form1 *instance = [] {
        auto *b = new Form1;
        ResetAllDegits(*b);
        InitBoardOptions(*b);
        return b;
    }();
    return *instance;
}

void SetValueOnAllCells(benchmark::State &state)
{
    Form1 &b = board();
    int fare = 100;
    for (auto _ : state) {
        for (int i = 1; i <= Form1::CellCount; ++i)
            b.Degit(i)->setValue(fare + i * 10);
        fare = fare == 100 ? 200 : 100;
    }
    state.SetItemsProcessed(state.iterations() * Form1::CellCount);
}
BENCHMARK(SetValueOnAllCells)->Unit(benchmark::kMicrosecond);

void RedrawWholeBoard(benchmark::State &state)
{
    Form1 &b = board();
    for (auto _ : state) {
        SetProp(b);
        b.repaint();
    }
}
BENCHMARK(RedrawWholeBoard)->Unit(benchmark::kMicrosecond);

} // namespace
