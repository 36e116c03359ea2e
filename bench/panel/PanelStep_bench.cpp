// Time of one step on the operation panel: the click on データ送り or
// データ戻し handled until the 60 fare cells and the stop-name strip show the
// new stop and the pending paints are done. No sound is chosen. The second
// case gives every stop a name of 60,000 bytes, as a fare file may hold.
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

void BM_PanelStep(benchmark::State &state)
{
    QTemporaryDir folder;
    writeRoute(folder.filePath(QStringLiteral("12.hy3")), 40, static_cast<int>(state.range(0)));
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

    int direction = 1;
    for (auto _ : state) {
        const int row = operationState().CurrentRow;
        if (row == 0 || row == operationState().RowCount - 1)
            direction = 1 - direction;
        QTest::mouseClick(panel.Command2(direction), Qt::LeftButton);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PanelStep)->Arg(0)->Arg(60000)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
