// How long hy3tool takes to list and import a route from a large generated
// feed (300 stops, 100 routes, 100,000 fare rules), against the bare floor of
// reading the same bytes; and the time and peak memory of the tool itself on
// a feed of about 100 MB.
#include "tools/hy3tool/Hy3Tool.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zip.h>

#include <random>

namespace {

constexpr int Stops = 300;
constexpr int Routes = 100;
constexpr int StopsPerRoute = 40;
constexpr int TripsPerRoute = 10;
constexpr int FareRules = 100000;

QByteArray id(const char *prefix, int n)
{
    return prefix + QByteArray::number(n);
}

// The stops a route runs: an ordered pick from the 300, the same for a seed.
std::vector<int> routeStops(int route)
{
    std::mt19937 random(route + 1);
    std::vector<int> all(Stops);
    for (int k = 0; k < Stops; ++k)
        all[k] = k;
    std::shuffle(all.begin(), all.end(), random);
    all.resize(StopsPerRoute);
    return all;
}

class FileWriter
{
public:
    explicit FileWriter(const QString &path) : m_file(path) { m_file.open(QIODevice::WriteOnly); }
    ~FileWriter() { flush(); }
    FileWriter &operator<<(const QByteArray &text)
    {
        m_buffer += text;
        if (m_buffer.size() > (1 << 20))
            flush();
        return *this;
    }
    FileWriter &operator<<(char c)
    {
        m_buffer += c;
        return *this;
    }

private:
    void flush()
    {
        m_file.write(m_buffer);
        m_buffer.clear();
    }
    QFile m_file;
    QByteArray m_buffer;
};

// tripsPerRoute sets the size of stop_times.txt, the file that grows with a
// real operator's timetable.
void writeFeed(const QString &folder, int tripsPerRoute)
{
    QDir().mkpath(folder);
    {
        FileWriter stops(folder + "/stops.txt");
        stops << "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
        for (int s = 0; s < Stops; ++s)
            stops << id("S", s) << ",中央通り" << QByteArray::number(s) << "丁目,35.0,139.0," << id("Z", s) << "\n";
    }
    FileWriter routes(folder + "/routes.txt");
    FileWriter trips(folder + "/trips.txt");
    FileWriter times(folder + "/stop_times.txt");
    routes << "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    trips << "route_id,service_id,trip_id,trip_headsign\n";
    times << "trip_id,arrival_time,departure_time,stop_id,stop_sequence,shape_dist_traveled\n";
    for (int r = 0; r < Routes; ++r) {
        routes << id("R", r) << ",1," << QByteArray::number(r) << ",中央線" << QByteArray::number(r) << ",3\n";
        const std::vector<int> stops = routeStops(r);
        for (int t = 0; t < tripsPerRoute; ++t) {
            const QByteArray trip = id("R", r) + "_" + QByteArray::number(t);
            trips << id("R", r) << ",weekday," << trip << ",終点\n";
            for (int k = 0; k < StopsPerRoute; ++k) {
                const int minute = 300 + t * 7 + k * 2;
                const QByteArray clock = QByteArray::number(minute / 60).rightJustified(2, '0') + ':'
                                         + QByteArray::number(minute % 60).rightJustified(2, '0') + ":00";
                times << trip << ',' << clock << ',' << clock << ',' << id("S", stops[k]) << ','
                      << QByteArray::number(k + 1) << ',' << QByteArray::number(k * 400) << '\n';
            }
        }
    }
    FileWriter attributes(folder + "/fare_attributes.txt");
    attributes << "fare_id,price,currency_type,payment_method,transfers\n";
    for (int yen = 150; yen <= 1500; yen += 10)
        attributes << id("F", yen) << ',' << QByteArray::number(yen) << ",JPY,0,0\n";
    FileWriter rules(folder + "/fare_rules.txt");
    rules << "fare_id,route_id,origin_id,destination_id,contains_id\n";
    int written = 0;
    for (int r = 0; r < Routes && written < FareRules; ++r) {
        const std::vector<int> stops = routeStops(r);
        for (int i = 0; i < StopsPerRoute && written < FareRules; ++i) {
            for (int j = i + 1; j < StopsPerRoute && written < FareRules; ++j, ++written)
                rules << id("F", std::min(1500, 150 + 10 * (j - i))) << ',' << id("R", r) << ',' << id("Z", stops[i])
                      << ',' << id("Z", stops[j]) << ",\n";
        }
    }
    for (int o = 0; written < FareRules; ++o) {
        for (int d = 0; d < Stops && written < FareRules; ++d, ++written)
            rules << "F500,," << id("Z", o) << ',' << id("Z", d) << ",\n";
    }
}

bool zipFolder(const QString &folder, const QString &path)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(folder + u'/' + name).constData(), 0, -1);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, 0) < 0)
            return false;
    }
    return zip_close(archive) == 0;
}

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
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral(HY3TOOL_PATH), {"gtfs", "import", feed, "--route", "R7", "--number", "7", dir.filePath("7.hy3")});
        if (!tool.waitForFinished(120000) || tool.exitCode() != 0) {
            state.SkipWithError(tool.readAllStandardError().constData());
            return;
        }
    }
    state.counters["feed_MB"] = bytes / 1048576.0;
    state.counters["zip_MB"] = QFileInfo(zipped).size() / 1048576.0;
    state.counters["tool_peak_rss_MB"] = peakResidentMb(RUSAGE_CHILDREN);
}
BENCHMARK(BM_LargeFeedThroughTheTool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
