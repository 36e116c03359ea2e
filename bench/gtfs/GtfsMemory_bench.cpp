// The peak memory of hy3tool listing a feed and importing one route of it,
// and of the program's import dialog listing it and showing pattern 1 of
// route R0 (gtfs_dialog_peak), for feeds shaped like real ones (ShapedFeed.h:
// many stops, each its own zone, fare rules for every pair of stops along
// each route) at 1, 2 and 4 times the size, each run in a process of its own
// and its high-water mark taken from the kernel's account of that process.
// The floor: the same programs on a feed of one route of 40 stops, which
// holds nothing to speak of.
//
//   gtfs_memory_bench [RUNS]
#include "bench/Spread.h"
#include "bench/gtfs/ChildPeak.h"
#include "bench/gtfs/ShapedFeed.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using ChildPeak::peakOfRun;

double feedMb(const QString &folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    return bytes / 1e6;
}

struct Size
{
    const char *name;
    ShapedFeed::Shape shape;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const Size sizes[] = {
        {"floor: one route of 40 stops", {40, 1, 1}},
        {"1x", ShapedFeed::shapeAt(1)},
        {"2x", ShapedFeed::shapeAt(2)},
        {"4x", ShapedFeed::shapeAt(4)},
    };
    std::printf("peak resident memory of hy3tool and of the import dialog (offscreen), median of %d runs each (MiB)\n", runs);
    double listAt1 = 0, importAt1 = 0, dialogAt1 = 0;
    for (const Size &size : sizes) {
        const QString folder = dir.filePath(QString::fromLatin1(size.name).left(2));
        ShapedFeed::writeFeed(folder, size.shape);
        QList<double> list, import, dialog;
        for (int run = 0; run < runs; ++run) {
            list << peakOfRun(HY3TOOL_PATH, {"gtfs", "list", folder});
            import << peakOfRun(HY3TOOL_PATH, {"gtfs", "import", folder, "--route", "R0", "--number", "1", dir.filePath("1.hy3")});
            dialog << peakOfRun(DIALOG_PEAK_PATH, {folder, "R0"});
        }
        const double listPeak = spreadOf(list).median, importPeak = spreadOf(import).median,
                     dialogPeak = spreadOf(dialog).median;
        if (size.shape.routes == ShapedFeed::shapeAt(1).routes) {
            listAt1 = listPeak;
            importAt1 = importPeak;
            dialogAt1 = dialogPeak;
        }
        std::printf("%-30s %6.1f MB, %6d stops, %7d fare rules: list %6.1f MiB, import %6.1f MiB, dialog %6.1f MiB",
                    size.name, feedMb(folder), size.shape.stops,
                    size.shape.routes * ShapedFeed::StopsPerRoute * (ShapedFeed::StopsPerRoute - 1) / 2, listPeak,
                    importPeak, dialogPeak);
        if (listAt1 > 0 && size.shape.routes > ShapedFeed::shapeAt(1).routes)
            std::printf(" (%.2fx / %.2fx / %.2fx of 1x)", listPeak / listAt1, importPeak / importAt1, dialogPeak / dialogAt1);
        std::printf("\n");
        std::fflush(stdout);
        QDir(folder).removeRecursively();
    }
    return 0;
}
