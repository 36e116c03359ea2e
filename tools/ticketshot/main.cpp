// Draws one ticket of a plug-in to a PNG, white behind it, at the plug-in's
// preview size, with a fixed date and time so that pictures can be compared;
// with --check, tells a plug-in's author whether and why it is refused.

#include "ticket/BarcodeReach.h"
#include "ticket/LK4Plugin.h"
#include "ticket/TicketPluginFile.h"
#include "ticket/PlgInfoRecord.h"
#include "ticket/ui/LK4PluginUi.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <algorithm>

namespace {

// --check PLUGIN: whether the file is a plug-in and, when not, why; of a
// plug-in, the stops whose data leaves a bar code off for its length.
int checkPlugin(const QString &plugin)
{
    const TicketPluginReadResult read = TicketPluginFile::read(plugin);
    if (!read.loaded()) {
        QTextStream(stderr) << plugin << ": not a ticket plug-in: " << read.detail << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << plugin << ": a ticket plug-in\n";
    for (qsizetype i = 0; i < read.plugin.elements.size(); ++i) {
        const auto *code = std::get_if<TicketBarcode>(&read.plugin.elements.at(i));
        if (!code)
            continue;
        for (const QString &where : BarcodeReach::leftOff(*code, read.plugin.companies))
            out << plugin << ": plugin.elements[" << i << "]: the bar code is left off " << where << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Checking draws nothing: no window system is needed.
    if (argc == 3 && QByteArray(argv[1]) == "--check") {
        QCoreApplication app(argc, argv);
        return checkPlugin(app.arguments().at(2));
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream err(stderr);
    int scale = 1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--scale")); at > 0 && at + 1 < args.size()) {
        scale = std::clamp(args.at(at + 1).toInt(), 1, 8);
        args.remove(at, 2);
    }
    if (args.size() < 3) {
        err << "usage: ticketshot [--scale N] PLUGIN OUT.png [STOP [ROUTE [TICKET [ROW [COMPANY]]]]]\n"
               "       ticketshot --check PLUGIN\n";
        return 2;
    }
    const QString plugin = args.at(1);
    QByteArray record(PlgInfo::RecordSize, '\0');
    if (LK4_GetPlgInfo(plugin, record) == 0) {
        err << plugin << ": not a ticket plug-in: " << LK4_GetPlgRefusal(plugin) << '\n';
        return 1;
    }
    const PlgInfo info = PlgInfoRecord::read(record);
    const auto arg = [&args](int i, const QString &fallback) { return args.size() > i ? args.at(i) : fallback; };

    QImage image(info.PrevWidth, info.PrevHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QString stop = arg(3, QStringLiteral("中央駅前"));
    QString date = QStringLiteral("04-09-2009");
    LK4_DrawSeiriken(plugin, &image, stop, date, QStringLiteral("08:15:00"), arg(4, QStringLiteral("12")).toInt(),
                     static_cast<std::int16_t>(arg(5, QStringLiteral("4")).toInt()),
                     static_cast<std::int16_t>(arg(6, QStringLiteral("4")).toInt()),
                     static_cast<std::int16_t>(arg(7, QStringLiteral("0")).toInt()));
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!image.save(args.at(2))) {
        err << args.at(2) << ": cannot write\n";
        return 1;
    }
    QTextStream(stdout) << stop << '\n';
    return 0;
}
