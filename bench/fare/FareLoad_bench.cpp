// Time to load a fare file of 301 records, the most the fare table holds: the
// whole LoadFareFile (existence test, read, decode, clear and fill the table),
// and the in-memory record decoding alone to tell file access from parsing.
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
QByteArray fullRouteFile()
{
    QList<FareRecord> records(FullTable);
    for (int k = 0; k < FullTable; ++k) {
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
    QTemporaryDir dir;
    const QByteArray bytes = fullRouteFile();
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
        benchmark::DoNotOptimize(table(FullTable).TicketNumber);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * FullTable);
}
BENCHMARK(BM_LoadFareFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeRecords(benchmark::State &state)
{
    const QByteArray bytes = fullRouteFile();
    for (auto _ : state) {
        FareFileReader reader(bytes);
        const std::int16_t count = reader.readCount();
        for (int k = 0; k < count; ++k) {
            FareRecord record = reader.readRecord();
            benchmark::DoNotOptimize(Cp932::decode(record.StopName));
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * FullTable);
}
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMicrosecond);

} // namespace
