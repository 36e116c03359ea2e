// One step on the panel with the colour LCD board shown, against the same
// step with the segment board: the click on データ送り or データ戻し handled
// until the board shows the new stop and the pending paints are done. The
// route has 40 stops, IC fares (so the LCD board shows two tiers on two
// pages) and English names. Then what the LCD board's own timers cost each
// time: a page turn and a change of language.
//
// lcd_cycle_cpu measures the share of a core the timers take over seconds.
#include "board/BoardView.h"
#include "board/ui/Form1.h"
#include "board/ui/LcdBoard.h"
#include "operation/FareFile.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "program/Program.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr int Stops = 40;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Route 12 of 40 stops, ticket r issued at stop r, with IC fares 3 % below
// and a name in English for every stop.
void writeRoute(const QString &folder)
{
    QList<FareRecord> cash, ic;
    QByteArray names = "name,en,zh-Hans,zh-Hant,ko\n";
    for (int r = 1; r <= Stops; ++r) {
        FareRecord record;
        const QString name = QStringLiteral("中央郵便局前%1").arg(r);
        record.StopName = Cp932::encode(name);
        record.TicketNumber = static_cast<std::int16_t>(r);
        for (int t = 1; t <= r; ++t)
            record.columns[t - 1] = static_cast<std::int16_t>(170 + 20 * (r - t));
        cash << record;
        for (int t = 1; t <= r; ++t)
            record.columns[t - 1] = static_cast<std::int16_t>(record.columns[t - 1] * 97 / 100);
        ic << record;
        names += name.toUtf8() + ",Central Post Office " + QByteArray::number(r) + ",中央邮局前,中央郵局前,중앙우체국 앞\n";
    }
    writeFile(folder + QStringLiteral("/12.hy3"), FareFile::encode(cash));
    writeFile(folder + QStringLiteral("/12ic.hy3"), FareFile::encode(ic));
    writeFile(folder + QStringLiteral("/names.csv"), names);
}

struct NoPause : Clock
{
    void sleepMs(std::int32_t) override {}
    QDate today() const override { return QDate::currentDate(); }
};

// The program with route 12 set on the chosen board.
class SetRoute
{
public:
    explicit SetRoute(BoardView::Model model)
    {
        writeRoute(m_folder.path());
        options().setText(Option::FareFolder, m_folder.path());
        frmCtl &panel = m_program.panel();
        panel.setClock(m_noPause);
        panel.setExitQuestion([] { return false; });
        m_program.startUp();
        BoardView view = m_program.board().view();
        view.model = model;
        m_program.board().setView(view);
        for (int key : {10, 1, 2})
            QTest::mouseClick(panel.CommandButton1(key), Qt::LeftButton);
        QTest::mouseClick(panel.Command1(1), Qt::LeftButton);
        QApplication::processEvents();
    }
    bool loaded() const { return operationState().RowCount == Stops; }
    Program &program() { return m_program; }

private:
    QTemporaryDir m_folder;
    NoPause m_noPause;
    Program m_program;
};

void stepOn(benchmark::State &state, BoardView::Model model)
{
    SetRoute route(model);
    if (!route.loaded()) {
        state.SkipWithError("the route did not load");
        return;
    }
    frmCtl &panel = route.program().panel();
    int direction = 1;
    for (auto _ : state) {
        const int row = operationState().CurrentRow;
        if (row == 0 || row == operationState().RowCount - 1)
            direction = 1 - direction;
        QTest::mouseClick(panel.Command2(direction), Qt::LeftButton);
        QApplication::processEvents();
    }
}

void BM_StepLed(benchmark::State &state)
{
    stepOn(state, BoardView::Model::Led);
}
BENCHMARK(BM_StepLed)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StepLcd(benchmark::State &state)
{
    stepOn(state, BoardView::Model::Lcd);
}
BENCHMARK(BM_StepLcd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A timer's work on the LCD board at the route's last stop, until painted.
void cycleOn(benchmark::State &state, void (LcdBoard::*tick)())
{
    SetRoute route(BoardView::Model::Lcd);
    frmCtl &panel = route.program().panel();
    for (int k = 1; k < Stops; ++k)
        QTest::mouseClick(panel.Command2(1), Qt::LeftButton);
    QApplication::processEvents();
    LcdBoard &lcd = *route.program().board().lcd();
    if (lcd.pageCount() < 2 || lcd.stop().languages.size() < 2) {
        state.SkipWithError("the last stop has one page or one language");
        return;
    }
    for (auto _ : state) {
        (lcd.*tick)();
        QApplication::processEvents();
    }
}

void BM_LcdPageTurn(benchmark::State &state)
{
    cycleOn(state, &LcdBoard::turnPage);
}
BENCHMARK(BM_LcdPageTurn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LcdLanguage(benchmark::State &state)
{
    cycleOn(state, &LcdBoard::nextLanguage);
}
BENCHMARK(BM_LcdLanguage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
