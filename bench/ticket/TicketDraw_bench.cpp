// What the preview costs at each stop: the box cleared to white and the
// ticket of the NW-7 sample drawn (texts and a bar code laid out by libzint),
// with the plug-in already read. The floor clears the same picture and draws
// one line of Japanese text. Each runs in repetitions, so the output gives
// their median and spread.
#include "ticket/TicketPluginReader.h"
#include "ticket/ui/LK4PluginUi.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QString kPlugin = QStringLiteral(LUMICA_ASSET_DIR "/tickets/nw7-3corp.4SP");

void BM_TicketDraw(benchmark::State &state)
{
    QImage box(220, 112, QImage::Format_RGB32);
    std::int16_t ticket = 0;
    for (auto _ : state) {
        box.fill(Qt::white);
        QString stop = QStringLiteral("県立中央病院前");
        QString date = QStringLiteral("04-09-2009");
        ticket = static_cast<std::int16_t>(ticket % 60 + 1);
        LK4_DrawSeiriken(kPlugin, &box, stop, date, QStringLiteral("08:15:00"), 12, ticket, ticket, 0);
        benchmark::DoNotOptimize(box.constBits());
    }
}
BENCHMARK(BM_TicketDraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FloorOneTextLine(benchmark::State &state)
{
    QImage box(220, 112, QImage::Format_RGB32);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(12);
    for (auto _ : state) {
        box.fill(Qt::white);
        QPainter painter(&box);
        painter.setFont(font);
        painter.drawText(QRect(6, 53, 104, 17), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("県立中央病院前"));
        painter.end();
        benchmark::DoNotOptimize(box.constBits());
    }
}
BENCHMARK(BM_FloorOneTextLine)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PluginRead(benchmark::State &state)
{
    QFile file(kPlugin);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(TicketPluginReader::read(bytes).outcome);
}
BENCHMARK(BM_PluginRead)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
