// Time of one step on the operation panel: the click on データ送り or
// データ戻し handled until the 60 fare cells and the stop-name strip show the
// new stop and the pending paints are done. No sound is chosen. The second
// case gives every stop a name of 60,000 bytes, as a fare file may hold.
// The route-length cases step on routes of 10, 100 and 301 stops: a step
// should cost the same however long the route is.
//
// The same step clicked through a real X server is desktop/desktop_bench.
#include "board/ui/Form1.h"
#include "operation/FareFile.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void writeRoute(const QString &path, int rows, int nameBytes)
{
    QList<FareRecord> records;
    for (int r = 1; r <= rows; ++r) {
        FareRecord record;
        // Long names: the strip lays out and starts a scroll at every step.
        record.StopName = Cp932::encode(QStringLiteral("中央郵便局前停留所%1番").arg(r));
        if (nameBytes > 0)
            record.StopName = Cp932::encode(QStringLiteral("駅").repeated(nameBytes / 2));
        for (int c = 0; c < 150; ++c)
            record.columns[c] = static_cast<std::int16_t>(100 + 10 * r + c);
        records << record;
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(FareFile::encode(records));
}

// Steps back and forth over the whole route on the program's own panel.
void stepOnRoute(benchmark::State &state, int rows, int nameBytes)
{
    QTemporaryDir folder;
    writeRoute(folder.filePath(QStringLiteral("12.hy3")), rows, nameBytes);
    options().setText(Option::FareFolder, folder.path());

    Program program;
    frmCtl &panel = program.panel();
    struct NoPause : Clock
    {
        void sleepMs(std::int32_t) override {}
        QDate today() const override { return QDate::currentDate(); }
    } noPause;
    panel.setClock(noPause);
    panel.setExitQuestion([] { return false; });
    program.startUp();
    for (int key : {10, 1, 2})
        QTest::mouseClick(panel.CommandButton1(key), Qt::LeftButton);
    QTest::mouseClick(panel.Command1(1), Qt::LeftButton);
    QApplication::processEvents();
    if (operationState().RowCount != rows) {
        state.SkipWithError("the route did not load");
        return;
    }

    int direction = 1;
    for (auto _ : state) {
        const int row = operationState().CurrentRow;
        if (row == 0 || row == operationState().RowCount - 1)
            direction = 1 - direction;
        QTest::mouseClick(panel.Command2(direction), Qt::LeftButton);
        QApplication::processEvents();
    }
}

void BM_PanelStep(benchmark::State &state)
{
    stepOnRoute(state, 40, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PanelStep)->Arg(0)->Arg(60000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PanelStepRouteLength(benchmark::State &state)
{
    stepOnRoute(state, static_cast<int>(state.range(0)), 0);
    state.SetComplexityN(state.range(0));
}
// o1: the fit's RMS tells how far the three lengths are from one flat cost.
BENCHMARK(BM_PanelStepRouteLength)->Arg(10)->Arg(100)->Arg(301)->Complexity(benchmark::o1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
