// Measures how much of one core the colour LCD board takes while its pages
// turn and its name changes language, against the same board standing still
// (one page, one language: only its clock looks at the time): process CPU
// time over wall time for SECONDS each. Runs offscreen unless QT_QPA_PLATFORM
// says otherwise.
//   lcd_cycle_cpu [SECONDS]

#include "bench/CpuTime.h"
#include "board/ui/LcdBoard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

LcdStop stopWith(int tickets, const QStringList &languages)
{
    LcdStop stop;
    stop.shown = LcdStop::Shown::Stop;
    stop.route = QStringLiteral("12");
    stop.destination = QStringLiteral("北台車庫");
    stop.name = QStringLiteral("県立中央病院前");
    stop.reading = QStringLiteral("けんりつちゅうおうびょういんまえ");
    stop.languages = languages;
    for (int t = 1; t <= tickets; ++t) {
        stop.cash << std::int16_t(170 + 10 * t);
        stop.ic << std::int16_t(165 + 10 * t);
    }
    return stop;
}

// The share of a core over `seconds` of the board shown with `stop`.
double shareWith(QApplication &app, const LcdStop &stop, int seconds, int &pages, int &languages)
{
    LcdBoard board;
    board.show();
    board.setStop(stop);
    app.processEvents();
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    int turns = 0, changes = 0;
    QTimer count;
    int lastPage = board.page(), lastLanguage = board.language();
    QObject::connect(&count, &QTimer::timeout, &app, [&] {
        turns += board.page() != lastPage;
        changes += board.language() != lastLanguage;
        lastPage = board.page();
        lastLanguage = board.language();
    });
    count.start(500);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpuStart;
    pages = turns;
    languages = changes;
    std::printf("  %.2f s of CPU in %.2f s\n", cpu, wall.nsecsElapsed() / 1e9);
    return 100.0 * cpu / (wall.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 12;

    int pages = 0, languages = 0;
    const double cycling = shareWith(
        app, stopWith(90, {QStringLiteral("Prefectural Central Hospital"), QStringLiteral("县立中央医院前"),
                           QStringLiteral("현립중앙병원 앞")}),
        seconds, pages, languages);
    std::printf("cycling: %d page turns and %d language changes in %d s, share of one core %.3f %%\n", pages,
                languages, seconds, cycling);
    const double still = shareWith(app, stopWith(10, {QStringLiteral("Prefectural Central Hospital")}), seconds,
                                   pages, languages);
    std::printf("still (one page, one language): share of one core %.3f %%\n", still);
    std::printf("the cycles' own share: %.3f %% of a core (aim: under 1 %%)\n", cycling - still);
    return 0;
}
