// What a user waits for in the route editor on the largest route: see
// CMakeLists.txt. Each measure is printed as median and spread.
#include "bench/Spread.h"
#include "bench/route/FullRoute.h"
#include "route/RouteCheck.h"
#include "route/RouteFiles.h"
#include "route/RouteHistory.h"
#include "route/ui/RouteEditorWindow.h"
#include "route/ui/SheetTable.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Times each call separately and prints the spread. The run's index is passed on so that an edit
// can use a new value each time.
void measure(const char *what, int runs, const std::function<void(int)> &once)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        once(i);
        times << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("%s: %s\n", what, qPrintable(describe(spreadOf(times), "ms")));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.hy3"));
    if (!writeFullRoute(path))
        return 1;

    // Assigned in each run below; the document of the last opening is what the later measures work
    // on.
    RouteDocument doc;
    measure("opening a 301-stop route (files read, zones and chart found)", runs,
            [&](int) { doc = RouteFiles::open(path).doc; });
    std::printf("  %lld stops in %d zones\n", static_cast<long long>(doc.stops.size()), doc.zoneCount());

    RouteHistory history(doc);
    // The fare goes 700, 701, 702 and so on, so no run repeats the value the one before it set.
    measure("a triangle cell edited: undo step kept, fares derived, checks run", runs, [&](int i) {
        history.apply(QStringLiteral("運賃"), [&](RouteDocument &d) { d.setZoneFare(1, 60, static_cast<std::int16_t>(700 + i)); });
        const QList<FareRecord> records = history.document().records();
        const QList<RouteProblem> problems = RouteCheck::check(history.document());
        // The edit changes a fare and no stop, so the number of records must still match. Testing
        // both lists also puts the results to use, so the work cannot be dropped as unneeded.
        if (records.size() != doc.stops.size() || problems.size() > 1000)
            std::abort();
    });
    measure("the fare table derived alone", runs, [&](int) {
        if (doc.records().size() != doc.stops.size())
            std::abort();
    });

    RouteEditorWindow window({}, {});
    window.openFile(path);
    window.show();
    SheetTable *chart = window.triangleTable();
    // Row 0, column 59 counts from zero where setZoneFare(1, 60) above counts from one. The runs
    // stop at 50 however many were asked for. processEvents is inside the timed part so that
    // posted updates and repaints count too.
    measure("the same edit typed into the window, its tables refreshed", std::min(runs, 50), [&](int i) {
        chart->item(0, 59)->setText(QString::number(800 + i));
        QApplication::processEvents();
    });
    return 0;
}
