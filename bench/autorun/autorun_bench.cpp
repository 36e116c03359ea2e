#include "bench/CpuTime.h"
#include "bench/gtfs/GeneratedFeed.h"

#include "gtfs/ui/GtfsImportDialog.h"
#include "operation/AutoRun.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "platform/OpenJTalkEngine.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs the event loop for `ms`.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds per wall second over `seconds` of the event loop.
double cpuShare(int seconds)
{
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    spin(seconds * 1000);
    return (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
}

void feedRead(Program &program, const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("large"));
    GeneratedFeed::writeFeed(folder, 640);
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files); it.hasNext();)
        bytes += QFileInfo(it.next()).size();

    GtfsImportDialog &dialog = program.gtfsImportDialog();
    dialog.show();
    std::vector<qint64> late;
    QElapsedTimer tick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        late.push_back(std::max<qint64>(0, tick.restart() - 10));
    });
    QElapsedTimer wall;
    wall.start();
    tick.start();
    probe.start();
    dialog.openFeed(folder);
    while (dialog.loading())
        spin(5);
    probe.stop();
    std::sort(late.begin(), late.end());
    const qint64 worst = late.empty() ? 0 : late.back();
    const qint64 p99 = late.empty() ? 0 : late[late.size() * 99 / 100];
    std::printf("feed read on the worker: %.1f MB in %lld ms; the panel's loop late by at most %lld ms "
                "(99th percentile %lld ms) over %zu ticks of 10 ms\n",
                bytes / 1048576.0, static_cast<long long>(wall.elapsed()), static_cast<long long>(worst),
                static_cast<long long>(p99), late.size());
    dialog.hide();
}

// Turns the event loop until the speech engine has spoken and is idle again.
void waitForSpeechEnd(Program &program, const char *what)
{
    SpeechEngine *engine = program.tape().SpeechEngineObject();
    if (!engine)
        return;
    QElapsedTimer wall;
    wall.start();
    std::int32_t status = OpenJTalkEngine::Idle;
    bool spoke = false;
    do {
        spin(50);
        engine->status(status);
        spoke = spoke || status == OpenJTalkEngine::Speaking;
    } while ((!spoke || status != OpenJTalkEngine::Idle) && status != OpenJTalkEngine::Failed && wall.elapsed() < 30000);
    std::printf("announcement %s: %s, %.1f s\n", what,
                !spoke ? "none heard" : status == OpenJTalkEngine::Idle ? "spoken to its end" : "did not end",
                wall.elapsed() / 1000.0);
}

// The first entry of route 12's tape spoken to its end with 送り, as a driver
// does before the board stands still: the sound's device has then been open.
// Without Open JTalk a sound of the panel's plays instead.
void speakFirst(Program &program)
{
    SpeechEngine *engine = program.tape().SpeechEngineObject();
    if (!program.tape().SpeechAvailable() || !engine) {
        std::printf("Open JTalk is not installed: a key click plays instead of the announcement\n");
        PlaySoundFile(QStringLiteral(LUMICA_ASSET_DIR "/sounds/keyclick.wav"), QStringLiteral("S1"), -1, 0);
        return;
    }
    program.panel().cmdTapeNext()->click();
    waitForSpeechEnd(program, "with 送り");
    spin(500);
}

void waitingRun(Program &program, int seconds)
{
    frmCtl &panel = program.panel();
    for (int key : {10, 1, 2, 11, 1})
        panel.CommandButton1(key)->click();
    panel.Command1(1)->click(); // route 12 by hand: the board as it stands still
    spin(500);
    speakFirst(program);
    const double still = cpuShare(seconds);

    AutoRunWindow *window = panel.autoRunWindow();
    window->speedButton(0)->click();
    window->startButton()->click(); // resets again and greets, 8 s before the 07:00 departure
    // The announcement of the next stop comes 10 s after the departure; the
    // bus is then on its way to the second stop until 07:02:30, and the run
    // has nothing to do but wait.
    const AutoRun &run = window->run();
    waitForSpeechEnd(program, "of the run's start");
    const std::int64_t announcedMs = (run.trip().front().departure + AutoRun::AnnounceDelaySeconds) * 1000LL;
    while (run.state() == AutoRun::State::Running && run.timetableMs() < announcedMs)
        spin(50);
    waitForSpeechEnd(program, "of the run's departure");
    spin(1000);
    const double waiting = cpuShare(seconds);
    std::printf("CPU of one core over %d s: board still %.3f %%, run at x1 waiting between stops %.3f %%\n", seconds,
                still * 100, waiting * 100);
    window->stopButton()->click();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir dir;
    mdlIniIo::setFilePath(dir.filePath(QStringLiteral("482.in4")));
    Program program;
    program.setProgramEnd([] {});
    program.startUp();
    waitingRun(program, seconds);
    feedRead(program, dir);
    return 0;
}
