// Code page 932 conversion of long texts: ordinary Japanese, and text that
// the code page cannot hold at all (each character becomes '?'). The floor is
// Qt's own UTF-8 conversion of the same text, which every encode does first.
#include "platform/Cp932.h"

#include <benchmark/benchmark.h>

namespace {

QString textOf(const char *kind, int characters)
{
    const QString unit = QString::fromUtf8(kind);
    return unit.repeated(characters);
}

void BM_EncodeJapanese(benchmark::State &state)
{
    const QString text = textOf("駅", static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp932::encode(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeJapanese)->Arg(18000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 18,000 Hangul syllables are 54 KB of UTF-8; 200,000 are a CSV name that
// hy3tool refuses.
void BM_EncodeUnmappable(benchmark::State &state)
{
    const QString text = textOf("한", static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp932::encode(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeUnmappable)->Arg(18000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecodeInvalid(benchmark::State &state)
{
    const QByteArray bytes(static_cast<int>(state.range(0)), '\xFF');
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp932::decode(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeInvalid)->Arg(65535)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Utf8Floor(benchmark::State &state)
{
    const QString text = textOf("한", static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toUtf8());
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Utf8Floor)->Arg(18000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
