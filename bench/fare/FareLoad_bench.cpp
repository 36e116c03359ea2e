// Time to load a fare file of 10, 100 and 301 records (301, the most the fare
// table holds): the whole LoadFareFile (existence test, read, decode, clear
// and fill the table), and the in-memory record decoding alone to tell file
// access from parsing. The fitted complexity shows whether it stays linear.
#include "operation/DataIo.h"
#include "operation/FareFile.h"
#include "platform/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int FullTable = 301;

// Stop names of five kanji and a number, fares on every column a real route
// fills, and the stepping-sound column.
QByteArray routeFile(int stops)
{
    QList<FareRecord> records(stops);
    for (int k = 0; k < stops; ++k) {
        FareRecord &r = records[k];
        r.StopName = Cp932::encode(QStringLiteral("中央停留所%1番").arg(k + 1));
        r.TicketNumber = static_cast<std::int16_t>(k + 1);
        for (int i = 0; i < 60 && i <= k; ++i)
            r.columns[i] = static_cast<std::int16_t>(170 + 10 * (k - i));
        r.columns[60] = static_cast<std::int16_t>(1 + k % 3);
    }
    return FareFile::encode(records);
}

void BM_LoadFareFile(benchmark::State &state)
{
    const int stops = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QByteArray bytes = routeFile(stops);
    QFile file(dir.filePath(QStringLiteral("12.hy3")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("could not write the fare file");
        return;
    }
    file.close();

    const QString folder = dir.path() + u'/';
    FareTable table;
    OperationState operation;
    for (auto _ : state) {
        const FareFileResult result = LoadFareFile(folder, QStringLiteral("12"), 1, table, operation);
        if (result.outcome != FareFileOutcome::Loaded) {
            state.SkipWithError(result.message.toUtf8().constData());
            return;
        }
        benchmark::DoNotOptimize(table(stops).TicketNumber);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * stops);
    state.SetComplexityN(stops);
}
BENCHMARK(BM_LoadFareFile)->Arg(10)->Arg(100)->Arg(FullTable)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_DecodeRecords(benchmark::State &state)
{
    const int stops = static_cast<int>(state.range(0));
    const QByteArray bytes = routeFile(stops);
    for (auto _ : state) {
        FareFileReader reader(bytes);
        const std::int16_t count = reader.readCount();
        for (int k = 0; k < count; ++k) {
            FareRecord record = reader.readRecord();
            benchmark::DoNotOptimize(Cp932::decode(record.StopName));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * stops);
    state.SetComplexityN(stops);
}
BENCHMARK(BM_DecodeRecords)->Arg(10)->Arg(100)->Arg(FullTable)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
