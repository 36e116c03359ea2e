// How long hy3tool takes to list and import a route from a large generated
// feed (300 stops, 100 routes, 100,000 fare rules), against the bare floor of
// reading the same bytes; and the time and peak memory of the tool itself on
// a feed of about 100 MB.
#include "bench/gtfs/ChildPeak.h"
#include "bench/gtfs/GeneratedFeed.h"
#include "tools/hy3tool/Hy3Tool.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace GeneratedFeed;

struct Feed
{
    QTemporaryDir dir;
    QString folder;
    QString zip;
};

const Feed &cityFeed()
{
    static Feed *feed = [] {
        auto *f = new Feed;
        f->folder = f->dir.filePath("city");
        f->zip = f->dir.filePath("city.zip");
        writeFeed(f->folder, TripsPerRoute);
        zipFolder(f->folder, f->zip);
        return f;
    }();
    return *feed;
}

double peakResidentMb(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024.0;
}

void runTool(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        Hy3Tool tool;
        if (tool.run(arguments) != Hy3Tool::Success) {
            state.SkipWithError(tool.err.constData());
            return;
        }
        benchmark::DoNotOptimize(tool.out.size());
    }
    state.counters["peak_rss_MB"] = peakResidentMb(RUSAGE_SELF);
}

void BM_ImportFromFolder(benchmark::State &state)
{
    const Feed &feed = cityFeed();
    runTool(state, {"gtfs", "import", feed.folder, "--route", "R42", "--number", "42", feed.dir.filePath("42.hy3")});
}
BENCHMARK(BM_ImportFromFolder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ImportFromZip(benchmark::State &state)
{
    const Feed &feed = cityFeed();
    runTool(state, {"gtfs", "import", feed.zip, "--route", "R42", "--number", "42", feed.dir.filePath("42z.hy3")});
}
BENCHMARK(BM_ImportFromZip)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ListFromZip(benchmark::State &state)
{
    const Feed &feed = cityFeed();
    runTool(state, {"gtfs", "list", feed.zip});
}
BENCHMARK(BM_ListFromZip)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor: every byte of the feed read and its lines counted, nothing parsed.
void BM_ReadFeedBytesFloor(benchmark::State &state)
{
    const Feed &feed = cityFeed();
    for (auto _ : state) {
        qsizetype lines = 0;
        for (const QString &name : QDir(feed.folder).entryList(QDir::Files)) {
            QFile file(feed.folder + u'/' + name);
            file.open(QIODevice::ReadOnly);
            lines += file.readAll().count('\n');
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadFeedBytesFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// About 100 MB of feed (640 trips per route): the built tool's wall time and
// the kernel's high-water mark of its memory, folder and zip.
void BM_LargeFeedThroughTheTool(benchmark::State &state)
{
    static QTemporaryDir dir;
    static const QString folder = dir.filePath("large");
    static const QString zipped = dir.filePath("large.zip");
    static const bool made = [] {
        writeFeed(folder, 640);
        return zipFolder(folder, zipped);
    }();
    if (!made) {
        state.SkipWithError("could not write the large feed");
        return;
    }
    const QString feed = state.range(0) == 0 ? folder : zipped;
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    // each run from a process that holds next to nothing: a child's peak
    // starts at its spawner's memory, and this benchmark holds the city feed
    double peak = 0;
    for (auto _ : state) {
        peak = ChildPeak::peakOfRun(HY3TOOL_PATH, {"gtfs", "import", feed, "--route", "R7", "--number", "7", dir.filePath("7.hy3")});
        if (peak < 0) {
            state.SkipWithError("hy3tool gtfs import of the large feed failed");
            return;
        }
    }
    state.counters["feed_MB"] = bytes / 1048576.0;
    state.counters["zip_MB"] = QFileInfo(zipped).size() / 1048576.0;
    state.counters["tool_peak_rss_MB"] = peak;
}
BENCHMARK(BM_LargeFeedThroughTheTool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
