// Feeds arbitrary bytes to the .4SP reader and checks what it promises:
// - a refusal says why and hands out nothing;
// - an accepted plug-in keeps every documented range, and its templates are
//   well formed;
// - an accepted plug-in written again reads back equal, and writing that
//   gives the same text (the writer's form is a fixed point);
// - every bar code of an accepted plug-in can be printed for a plain stop.

#include "fuzz/FuzzPromise.h"
#include "ticket/BarcodeReach.h"
#include "ticket/BarcodeSymbol.h"
#include "ticket/TicketFields.h"
#include "ticket/TicketPluginLimits.h"
#include "ticket/TicketPluginReader.h"
#include "ticket/TicketPluginWriter.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace L = TicketPluginLimits;

namespace {

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

void checkInfo(const PlgInfo &i)
{
    require(within(i.PrevWidth, 1, L::MaxPreviewSide) && within(i.PrevHeight, 1, L::MaxPreviewSide), "preview size");
    for (const int flag : {i.CanDate, i.CanTime, i.CanRoute, i.CanStopName, i.CanBarcode, i.BarcodeRouteMode,
                           i.CorpSwitch})
        require(within(flag, 0, L::MaxFlag), "flag range");
    require(within(i.BarcodeCount, 0, L::MaxBarcodeCount), "bar-code count");
    require(within(i.MaxRoute, 0, L::MaxRoute), "route range");
    require(within(i.StopRangeFrom, L::MinStop, L::MaxStop) && within(i.StopRangeTo, L::MinStop, L::MaxStop),
            "stop range");
}

TicketFields plainStop()
{
    TicketFields f;
    f.stop = QStringLiteral("A");
    f.date = QStringLiteral("04-09-2009");
    f.time = QStringLiteral("08:15:00");
    f.route = 12;
    f.ticket = 3;
    f.row = 3;
    f.company = QStringLiteral("C");
    return f;
}

struct ElementCheck
{
    const QStringList &companies;

    void operator()(const TicketText &t) const
    {
        require(TicketFields::templateError(t.text).isEmpty(), "text template");
        require(within(t.size, 1, L::MaxFontSize) && within(t.weight, L::MinWeight, L::MaxWeight), "text face");
    }
    void operator()(const TicketBox &b) const { require(within(b.line, 1, L::MaxLine), "box line"); }
    void operator()(const TicketRule &r) const { require(within(r.line, 1, L::MaxLine), "rule line"); }
    void operator()(const TicketBarcode &c) const
    {
        require(TicketFields::templateError(c.data).isEmpty(), "bar-code template");
        require(BarcodeSymbol::encode(c.symbology, plainStop().fill(c.data)).ok, "bar code printable");
        // The shortest data the program hands over (a date of ten characters,
        // a time of eight, numbers at their padding) fits.
        require(BarcodeReach::shortestWidth(c, companies) <= c.width, "shortest bar code fits its box");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "ticket_plugin_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TicketPluginReadResult result = TicketPluginReader::read(bytes);
    if (!result.loaded()) {
        require(!result.detail.isEmpty(), "a refusal says why");
        require(result.plugin == TicketPlugin{}, "a refusal hands out nothing");
        return 0;
    }
    require(result.detail.isEmpty(), "an accepted plug-in has no fault");
    checkInfo(result.plugin.info);
    require(result.plugin.companies.size() <= L::MaxCompanies, "company count");
    require(result.plugin.elements.size() <= L::MaxElements, "element count");
    for (const TicketElement &element : result.plugin.elements)
        std::visit(ElementCheck{result.plugin.companies}, element);

    const QByteArray written = TicketPluginWriter::write(result.plugin);
    const TicketPluginReadResult again = TicketPluginReader::read(written);
    require(again.loaded(), "written plug-in reads back");
    require(again.plugin == result.plugin, "written plug-in reads back equal");
    require(TicketPluginWriter::write(again.plugin) == written, "writer is a fixed point");
    return 0;
}
