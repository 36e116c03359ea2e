// The peak memory of hy3tool listing a feed and importing one route of it,
// for feeds shaped like real ones (ShapedFeed.h: many stops, each its own
// zone, fare rules for every pair of stops along each route) at 1, 2 and 4
// times the size, each run in a process of its own and its high-water mark
// taken from the kernel's account of that process. The floor: the same
// tool on a feed of one route of 40 stops, which holds nothing to speak of.
//
// The kernel starts a child's high-water mark at that of the process that
// spawned it (the memory it had when the child began), and this program
// holds more than a small list needs: so each run is spawned by this
// program started anew as a small measuring process ("--peak-of"), which
// reports the run's mark on its standard output.
//
//   gtfs_memory_bench [RUNS]
#include "bench/Spread.h"
#include "bench/gtfs/ShapedFeed.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The child's peak resident memory in KiB, or a negative value when it
// could not be run or failed; its standard output goes to `out`.
long peakOfChild(std::vector<QByteArray> words, int out)
{
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// The measuring process: runs hy3tool with the arguments given and prints
// its peak in KiB. It does nothing before, so that its own mark stays below
// the tool's.
int measure(char **arguments)
{
    std::vector<QByteArray> words{QByteArrayLiteral(HY3TOOL_PATH)};
    for (char **a = arguments; *a; ++a)
        words.emplace_back(*a);
    const int nowhere = open("/dev/null", O_WRONLY);
    const long peak = peakOfChild(words, nowhere);
    std::printf("%ld\n", peak);
    return peak < 0 ? 1 : 0;
}

// A run's peak resident memory in MiB, measured by a small process of its
// own; negative when it failed.
double peakOfRun(const char *self, const QStringList &arguments)
{
    std::vector<QByteArray> words{QByteArray(self), QByteArrayLiteral("--peak-of")};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const long measurer = peakOfChild(words, pipeEnds[1]);
    close(pipeEnds[1]);
    char text[32] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    if (measurer < 0 || got <= 0)
        return -1;
    return std::atol(text) / 1024.0;
}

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
    if (argc > 1 && std::strcmp(argv[1], "--peak-of") == 0)
        return measure(argv + 2);
    QCoreApplication app(argc, argv);
    const char *self = "/proc/self/exe";
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const Size sizes[] = {
        {"floor: one route of 40 stops", {40, 1, 1}},
        {"1x", ShapedFeed::shapeAt(1)},
        {"2x", ShapedFeed::shapeAt(2)},
        {"4x", ShapedFeed::shapeAt(4)},
    };
    std::printf("peak resident memory of hy3tool, median of %d runs each (MiB)\n", runs);
    double listAt1 = 0, importAt1 = 0;
    for (const Size &size : sizes) {
        const QString folder = dir.filePath(QString::fromLatin1(size.name).left(2));
        ShapedFeed::writeFeed(folder, size.shape);
        QList<double> list, import;
        for (int run = 0; run < runs; ++run) {
            list << peakOfRun(self, {"gtfs", "list", folder});
            import << peakOfRun(self, {"gtfs", "import", folder, "--route", "R0", "--number", "1", dir.filePath("1.hy3")});
        }
        const double listPeak = spreadOf(list).median, importPeak = spreadOf(import).median;
        if (size.shape.routes == ShapedFeed::shapeAt(1).routes) {
            listAt1 = listPeak;
            importAt1 = importPeak;
        }
        std::printf("%-30s %6.1f MB, %6d stops, %7d fare rules: list %6.1f MiB, import %6.1f MiB", size.name,
                    feedMb(folder), size.shape.stops,
                    size.shape.routes * ShapedFeed::StopsPerRoute * (ShapedFeed::StopsPerRoute - 1) / 2, listPeak,
                    importPeak);
        if (listAt1 > 0 && size.shape.routes > ShapedFeed::shapeAt(1).routes)
            std::printf(" (%.2fx / %.2fx of 1x)", listPeak / listAt1, importPeak / importAt1);
        std::printf("\n");
        std::fflush(stdout);
        QDir(folder).removeRecursively();
    }
    return 0;
}
