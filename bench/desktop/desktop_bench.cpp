// The real program driven through a real X server: clicks fed to the server
// by XTest reach the operation panel as a user's clicks do, and the board
// repaints and flushes to the server as it does on a desktop.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' desktop_bench [step [CLICKS]] [scroll [SECONDS]]
//                                             [--hold MS] [--settle MS]
//                                             [--scale 1|1.5|2|3] [--full-screen [--beside]] [--preview [--beside]]
//                                             [--lcd]
//
// --preview turns the ticket preview on (the NW-7 sample plug-in, the
// preview unfolded, or folded with --folded): the step is then measured
// whole, with its ticket. With --beside the preview is switched on and off
// every two clicks (each direction gets both), and the steps with and
// without the ticket are reported side by side from the one run: a
// neighbour's load falls on both alike. With --full-screen and --beside the
// board goes full screen and back to x1 in its window every two clicks, and
// the steps of both are reported side by side, with the X server's CPU.
// --scale shows the board at that view scale, --full-screen full screen on
// its screen (the panel raised above it, so the clicks reach the panel),
// both as chosen from the board's menu. --lcd shows the colour LCD board in
// the segment board's place (route 12 with its IC fares and names): the step
// then ends when the LCD board has painted.
// step:   route 12 entered on the keypad and reset (with the 3 s lamp test),
//         then CLICKS (200) clicks alternately on データ送り and データ戻し
//         between its first two stops, whose names stand still; the CPU time
//         of the whole process for each click, from the press through the
//         release until the pressed button, the 60 cells, their labels and
//         the strip have repainted and flushed.
// scroll: route 108 stepped to フェリーターミナル (9 glyphs, it scrolls) and
//         the process's CPU over SECONDS (10) in windows of 2 s, then 5 s
//         standing at 港町2丁目, a name that stands still.
// With neither word, both. The X server's own CPU is not counted: it is
// another process. The in-process step of panel/panel_step_bench (Qt Test
// clicks, offscreen) is run beside the step when that program is built.
#include "DesktopLoop.h"
#include "tests/desktop/support/XClicker.h"

#include "board/ui/Form1.h"
#include "board/ui/LcdBoard.h"
#include "operation/FareFile.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "ticket/ui/SeirikenPluginPage.h"
#include "platform/Cp932.h"
#include "program/Program.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace DesktopLoop;

namespace {

constexpr int kRouteSystem = 10; // 系統
constexpr int kRouteSection = 11; // 区間
constexpr int kDataBack = 0;     // データ戻し
constexpr int kDataNext = 1;     // データ送り

struct Options
{
    ClickTiming timing;
    bool step = false;
    bool scroll = false;
    int clicks = 200;
    int scrollSeconds = 10;
    double scale = 1.0;
    bool fullScreen = false;
    bool preview = false;
    bool folded = false;
    bool beside = false;
    bool lcd = false;
};

Options parse(int argc, char **argv)
{
    Options o;
    o.timing = timingFrom(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QByteArray word(argv[i]);
        const bool number = i + 1 < argc && QByteArray(argv[i + 1]).toInt() > 0;
        if (word == "step") {
            o.step = true;
            if (number)
                o.clicks = QByteArray(argv[++i]).toInt();
        } else if (word == "--scale" && i + 1 < argc) {
            o.scale = QByteArray(argv[++i]).toDouble();
        } else if (word == "--full-screen") {
            o.fullScreen = true;
        } else if (word == "--preview") {
            o.preview = true;
        } else if (word == "--folded") {
            o.folded = true;
        } else if (word == "--beside") {
            o.beside = true;
        } else if (word == "--lcd") {
            o.lcd = true;
        } else if (word == "scroll") {
            o.scroll = true;
            if (number)
                o.scrollSeconds = QByteArray(argv[++i]).toInt();
        }
    }
    if (!o.step && !o.scroll)
        o.step = o.scroll = true;
    return o;
}

class Desktop
{
public:
    Desktop(Program &program, XClicker &clicker, const ClickTiming &timing)
        : m_program(program)
        , m_panel(program.panel())
        , m_clicker(clicker)
        , m_strip(*program.board().ChimeiCtl())
        , m_timing(timing)
    {
    }

    // A click as a user gives it, not measured.
    void plainClick(QPushButton *button)
    {
        PaintWatch none(*button);
        click(m_clicker, *button, none, m_timing, [] { return true; });
    }

    // 系統, the digits, 区間, 1, リセット; true once the board shows the
    // route's first stop after the lamp test.
    bool enterRoute(int route)
    {
        plainClick(m_panel.CommandButton1(kRouteSystem));
        for (const QChar digit : QString::number(route))
            plainClick(m_panel.CommandButton1(digit.digitValue()));
        plainClick(m_panel.CommandButton1(kRouteSection));
        plainClick(m_panel.CommandButton1(1));
        // The reset holds the lamp test for 3 s inside the click's handling.
        plainClick(m_panel.Command1(1));
        return runUntil([&] { return routeFileNumber(operationState().RouteNumber).toInt() == route && operationState().CurrentRow == 0
                                      && m_panel.Command2(kDataNext)->isEnabled(); },
                        10000);
    }

    bool stepTo(int row)
    {
        for (int guard = 0; guard < 400 && operationState().CurrentRow != row; ++guard)
            plainClick(m_panel.Command2(operationState().CurrentRow < row ? kDataNext : kDataBack));
        return operationState().CurrentRow == row;
    }

    void measureStep(int clicks, bool beside);
    std::pair<ClickSeries, ClickSeries> besideSeries(int clicks, const PaintWatch &shown,
                                                     const std::function<ClickTarget(int)> &target,
                                                     const std::function<void(bool)> &switchTo);
    void measureFullScreenBeside(int clicks, const QString &title, const PaintWatch &shown,
                                 const std::function<ClickTarget(int)> &target);
    void measureScroll(int seconds);

private:
    Program &m_program;
    frmCtl &m_panel;
    XClicker &m_clicker;
    ChimeiCtl_E &m_strip;
    ClickTiming m_timing;
};

void Desktop::measureStep(int clicks, bool beside)
{
    say(QStringLiteral("route 12: entering it on the keypad and resetting (3 s lamp test)…"));
    if (!enterRoute(12)) {
        say(QStringLiteral("route 12 did not reset; is the panel covered?"));
        std::exit(1);
    }
    runFor(300);
    const bool lcd = m_program.board().model() == BoardView::Model::Lcd;
    PaintWatch stripPaints(lcd ? static_cast<QWidget &>(*m_program.board().lcd()) : m_strip);
    const char *shownWhat = lcd ? "LCD board painted" : "strip painted";
    const auto stepTarget = [this](int) {
        const int before = operationState().CurrentRow;
        QWidget *button = m_panel.Command2(before == 0 ? kDataNext : kDataBack);
        return ClickTarget{button, [before] { return operationState().CurrentRow != before; }};
    };
    const QString title = QStringLiteral("step through X (データ送り/データ戻し between 中央駅前 and 本町二丁目; hold %1 ms, settle %2 ms)")
                              .arg(m_timing.holdMs)
                              .arg(m_timing.settleMs);
    if (!beside) {
        reportClicks(title + (lcd ? QStringLiteral(", the LCD board:") : QStringLiteral(":")),
                     clickSeries(m_clicker, clicks, stripPaints, m_timing, stepTarget), shownWhat, "step the board");
        return;
    }
    if (m_program.board().isShownFullScreen()) {
        measureFullScreenBeside(clicks, title, stripPaints, stepTarget);
        return;
    }
    // A forward and a backward step with the ticket, then both without.
    const auto [with, without] = besideSeries(clicks, stripPaints, stepTarget, [](bool on) {
        ::options().setCheck(Option::UseSeiriPrev, on ? 1 : 0);
    });
    reportClicks(title + QStringLiteral(", the ticket drawn:"), with, "strip painted", "step the board");
    reportClicks(title + QStringLiteral(", the same steps, the preview switched off between them:"), without,
                 "strip painted", "step the board");
    const double ratio = spreadOf(with.shown).median / spreadOf(without.shown).median;
    say(QStringLiteral("  release to strip painted, with / without the ticket: %1 x (aim: at most 1.0)").arg(ratio, 0, 'f', 2));
}

std::pair<ClickSeries, ClickSeries> Desktop::besideSeries(int clicks, const PaintWatch &shown,
                                                          const std::function<ClickTarget(int)> &target,
                                                          const std::function<void(bool)> &switchTo)
{
    ClickSeries with, without;
    for (int pair = 0; pair < clicks / 2; ++pair) {
        const bool on = pair % 2 == 0;
        switchTo(on);
        const ClickSeries two = clickSeries(m_clicker, 2, shown, m_timing, target);
        ClickSeries &into = on ? with : without;
        into.cpu << two.cpu;
        into.server << two.server;
        into.shown << two.shown;
        into.idle << two.idle;
        into.missed += two.missed;
    }
    return {with, without};
}

// Two steps full screen, then two with the board at x1 in its window, and so
// on: both sizes in the one run, on the one screen.
void Desktop::measureFullScreenBeside(int clicks, const QString &title, const PaintWatch &shown,
                                      const std::function<ClickTarget(int)> &target)
{
    Form1 &board = m_program.board();
    const double fullScale = board.viewScale();
    const auto [full, small] = besideSeries(clicks, shown, target, [&](bool on) {
        if (on == board.isShownFullScreen())
            return;
        if (on)
            board.showFullScreenOn(board.screen());
        else
            board.leaveFullScreen();
        runUntil([&] { return board.isShownFullScreen() == on && (!on || board.size() == board.screen()->size()); },
                 5000);
        m_panel.raise();
        // The X server draws the whole window anew: let it finish first.
        runFor(400);
    });
    reportClicks(title + QStringLiteral(", full screen (x%1):").arg(fullScale, 0, 'g', 4), full, "strip painted",
                 "step the board");
    reportClicks(title + QStringLiteral(", the same steps at x1 in a window between them:"), small, "strip painted",
                 "step the board");
    const double cpu = spreadOf(full.cpu).median / spreadOf(small.cpu).median;
    say(QStringLiteral("  CPU per click, full screen / x1: %1 x (aim: at most 1.5)").arg(cpu, 0, 'f', 2));
    if (!full.server.isEmpty() && !small.server.isEmpty()) {
        const double server = spreadOf(full.server).median / spreadOf(small.server).median;
        const double both = (spreadOf(full.cpu).median + spreadOf(full.server).median)
                            / (spreadOf(small.cpu).median + spreadOf(small.server).median);
        say(QStringLiteral("  the X server's CPU, full screen / x1: %1 x; the program and the server together: %2 x")
                .arg(server, 0, 'f', 2)
                .arg(both, 0, 'f', 2));
    }
}

double scrolledSince(double &last, double now)
{
    // The canvas rises as the name scrolls; a jump down is the wrap.
    const double moved = last - now;
    last = now;
    return moved > 0 ? moved : 0.0;
}

void Desktop::measureScroll(int seconds)
{
    say(QStringLiteral("route 108: entering it and resetting (3 s lamp test)…"));
    if (!enterRoute(108)) {
        say(QStringLiteral("route 108 did not reset"));
        std::exit(1);
    }
    QFile file(QStringLiteral(LUMICA_ROUTES_DIR "/108.hy3"));
    file.open(QIODevice::ReadOnly);
    FareFileReader reader(file);
    const int count = reader.readCount();
    int ferry = -1, harbour = -1;
    for (int k = 0; k < count; ++k) {
        const QString name = Cp932::decode(reader.readRecord().StopName);
        if (name == QStringLiteral("フェリーターミナル"))
            ferry = k;
        if (name == QStringLiteral("港町2丁目"))
            harbour = k;
    }
    if (ferry < 0 || harbour < 0 || !stepTo(ferry)) {
        say(QStringLiteral("could not reach フェリーターミナル on route 108"));
        std::exit(1);
    }
    runUntil([&] { return m_strip.scrollPhase() == ChimeiScroll::Phase::Moving; }, 10000);

    double last = m_strip.canvasOffset();
    double scrolled = 0.0;
    PaintWatch stripPaints(m_strip, [&] { scrolled += scrolledSince(last, m_strip.canvasOffset()); });
    constexpr int kWindowMs = 2000;
    QList<double> shares;
    double cpuTotal = 0.0, wallTotal = 0.0;
    for (int w = 0; w < std::max(1, seconds * 1000 / kWindowMs); ++w) {
        const double cpuStart = processCpuMs();
        const double wallStart = wallMs();
        runFor(kWindowMs);
        const double cpu = processCpuMs() - cpuStart;
        const double wall = wallMs() - wallStart;
        shares << 100.0 * cpu / wall;
        cpuTotal += cpu;
        wallTotal += wall;
    }
    say(QStringLiteral("scroll of フェリーターミナル (9 glyphs) in the board, %1 s in windows of 2 s:").arg(seconds));
    say(QStringLiteral("  process CPU, share of one core: ") + describe(spreadOf(shares), "%", 2));
    say(QStringLiteral("  over the whole time: %1 % (%2 ms CPU in %3 s), %4 pixels scrolled in %5 paints")
            .arg(100.0 * cpuTotal / wallTotal, 0, 'f', 2)
            .arg(cpuTotal, 0, 'f', 1)
            .arg(wallTotal / 1000, 0, 'f', 2)
            .arg(scrolled, 0, 'f', 0)
            .arg(stripPaints.paints()));

    stepTo(harbour);
    runFor(500);
    const double cpuStart = processCpuMs();
    const double wallStart = wallMs();
    runFor(5000);
    const double cpu = processCpuMs() - cpuStart;
    say(QStringLiteral("idle at 港町2丁目 (still name) for 5 s: %1 % of one core (%2 ms CPU), strip %3")
            .arg(100.0 * cpu / (wallMs() - wallStart), 0, 'f', 3)
            .arg(cpu, 0, 'f', 2)
            .arg(m_strip.isScrolling() ? QStringLiteral("scrolling") : QStringLiteral("still")));
}

// The in-process step (Qt Test clicks, offscreen) of panel_step_bench, if built.
void sayInProcessStep()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../panel/panel_step_bench");
    if (!QFile::exists(program)) {
        say(QStringLiteral("  (in-process figure: build panel/panel_step_bench and run it)"));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(program, {QStringLiteral("--benchmark_filter=^BM_PanelStep/0/"), QStringLiteral("--benchmark_format=json")});
    child.waitForFinished(120000);
    const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput()).object().value(u"benchmarks").toArray();
    for (const QJsonValue &run : runs) {
        const QJsonObject o = run.toObject();
        if (o.value(u"aggregate_name").toString() == u"median")
            say(QStringLiteral("  beside it, in-process (panel/panel_step_bench, QTest click, offscreen): "
                               "median %1 µs CPU per step")
                    .arg(o.value(u"cpu_time").toDouble(), 0, 'f', 0));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!onRealDisplay("desktop_bench"))
        return 2;
    // No settings of the user's: a fresh, empty settings folder.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    const Options options = parse(argc, argv);

    QApplication app(argc, argv);
    XClicker clicker;
    if (!clicker.isOpen()) {
        std::fprintf(stderr, "desktop_bench: cannot open the display or it has no XTest extension\n");
        return 2;
    }
    Program program;
    program.panel().setExitQuestion([] { return false; });
    program.setProgramEnd([] {});
    program.startUp();
    ::options().setText(Option::FareFolder, QStringLiteral(LUMICA_ROUTES_DIR));
    ::options().setText(Option::TapeFolder, QStringLiteral(LUMICA_ROUTES_DIR));
    if (!waitUntilShown({&program.board(), &program.panel()})) {
        std::fprintf(stderr, "desktop_bench: the windows were not shown\n");
        return 1;
    }
    if (options.preview) {
        const QString plugin = QStringLiteral(LUMICA_TICKETS_DIR "/nw7-3corp.4SP");
        ::options().setCheck(Option::UseSeiriPrev, 1);
        ::options().setText(Option::SeiriPlugin, plugin);
        if (program.seirikenPage().SetPlgin(plugin) == 0) {
            std::fprintf(stderr, "desktop_bench: the sample plug-in did not load\n");
            return 1;
        }
        if (!options.folded)
            program.panel().Check4()->click();
    }
    Form1 &board = program.board();
    if (options.lcd) {
        // Not through the menu's choice, which would keep it in the user's board-view.ini.
        BoardView view = board.view();
        view.model = BoardView::Model::Lcd;
        board.setView(view);
    }
    if (options.scale != 1.0)
        board.chooseScale(options.scale);
    if (options.fullScreen) {
        board.showFullScreenOn(board.screen());
        runUntil([&] { return board.isFullScreen() && board.size() == board.screen()->size(); }, 5000);
        program.panel().raise();
    }
    runFor(300);
    say(QStringLiteral("board at x%1%2 (%3 x %4 on a %5 x %6 screen)%7")
            .arg(board.viewScale(), 0, 'g', 4)
            .arg(board.isShownFullScreen() ? QStringLiteral(", full screen") : QString())
            .arg(board.boardArea().width())
            .arg(board.boardArea().height())
            .arg(board.screen()->size().width())
            .arg(board.screen()->size().height())
            .arg(options.preview ? QStringLiteral(", the ticket preview on") : QString()));

    Desktop desktop(program, clicker, options.timing);
    if (options.step) {
        desktop.measureStep(options.clicks, (options.preview || options.fullScreen) && options.beside);
        sayInProcessStep();
    }
    if (options.scroll)
        desktop.measureScroll(options.scrollSeconds);
    return 0;
}
