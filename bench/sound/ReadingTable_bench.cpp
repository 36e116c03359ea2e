// The reading table on the speech path: reading a large readings.csv (as at
// every reset) and putting its readings into one announcement (as at every
// press of 送り). A whole prefecture's feed brings some tens of thousands of
// names.
#include "platform/Cp932.h"
#include "sound/ReadingsFile.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace {

QByteArray tableOf(int rows)
{
    QString text;
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("停留所%1丁目,ていりゅうじょ%1ちょうめ\r\n").arg(i);
    text += QStringLiteral("港南町,こうなんちょう\r\n");
    return Cp932::encode(text);
}

void BM_ReadTable(benchmark::State &state)
{
    const QByteArray bytes = tableOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingsFile::parse(bytes).table.size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadTable)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_SpokenAnnouncement(benchmark::State &state)
{
    const ReadingTable table = ReadingsFile::parse(tableOf(int(state.range(0)))).table;
    const QString text = QStringLiteral("次は、港南町です。お降りの方は、お知らせください。");
    for (auto _ : state)
        benchmark::DoNotOptimize(table.spoken(text));
}
BENCHMARK(BM_SpokenAnnouncement)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
