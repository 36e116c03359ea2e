// Recording the board in the real program; see CMakeLists.txt.
#include "bench/CpuTime.h"
#include "bench/Spread.h"

#include "board/ui/Form1.h"
#include "operation/ui/frmCtl.h"
#include "platform/ui/ErrorBox.h"
#include "program/Program.h"
#include "record/ui/BoardRecording.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// One stretch of stepping: cpuShare is a percentage of one core over the stretch's whole wall
// time, clickMs has one entry in milliseconds for each click made.
struct Run
{
    double cpuShare = 0;
    QList<double> clickMs;
};

// Waits inside an event loop, so that timers, repaints and a running recording go on meanwhile; a
// plain sleep would hold them up on this thread.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// `seconds` with a step clicked each second (forward, and back at the end).
Run stepFor(Program &program, double seconds)
{
    Run run;
    frmCtl &panel = program.panel();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int s = 0; s < int(seconds); ++s) {
        // s from 0 to 8 clicks Command2(1), 9 to 17 clicks Command2(0), then the pattern repeats.
        // Ten seconds thus give nine clicks of the first and one of the second.
        QPushButton *step = panel.Command2(s % 18 < 9 ? 1 : 0);
        QElapsedTimer click;
        click.start();
        QTest::mouseClick(step, Qt::LeftButton);
        // The time covers what the click does before mouseClick returns. Work it leaves to the
        // event loop runs in waitMs and shows up in the CPU share instead.
        run.clickMs << click.nsecsElapsed() / 1e6;
        waitMs(1000);
    }
    // The pauses count in the wall time: 0.5 s of CPU over 10 s is 5 %.
    run.cpuShare = 100 * (cpuSeconds() - cpuBefore) / (wall.elapsed() / 1000.0);
    return run;
}

void report(const char *what, const Run &run)
{
    std::printf("%s: %.1f %% of a core; a step's click %s\n", what, run.cpuShare,
                qPrintable(describe(spreadOf(run.clickMs), "ms")));
}

void headless()
{
    QTemporaryDir folder;
    QProcess recorder;
    recorder.setWorkingDirectory(QStringLiteral(LUMICA_ASSET_DIR "/routes"));
    QElapsedTimer wall;
    wall.start();
    recorder.start(QStringLiteral(LUMICA_PROGRAM),
                   {QStringLiteral("--record"), folder.filePath(QStringLiteral("r12.mp4")), QStringLiteral("--route"),
                    QStringLiteral("12"), QStringLiteral("--autorun"), QStringLiteral("--speed"), QStringLiteral("60")});
    recorder.waitForFinished(600'000);
    // Route 12 runs 07:00 to 07:24: 1,440 s, a tenth of it 144 s.
    std::printf("482 --record route 12 at x60: %.1f s (aim: under 144 s), exit %d\n", wall.elapsed() / 1000.0,
                recorder.exitCode());
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform has to be set before QApplication is constructed, which reads it then. A
    // caller's own choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    ErrorBox::setSink([](const QString &, const QString &) {});
    options().setText(Option::FareFolder, QStringLiteral(LUMICA_ASSET_DIR "/routes/"));
    Program program;
    program.setHeadless(true);
    program.startUp();
    frmCtl &panel = program.panel();
    // The order matters: 1 and 2 after key 10 enter route 12, and the 1 after key 11 follows it.
    for (int key : {10, 1, 2, 11, 1})
        QTest::mouseClick(panel.CommandButton1(key), Qt::LeftButton);
    QTest::mouseClick(panel.Command1(1), Qt::LeftButton);
    waitMs(500);

    // A first round warms the steps' caches and is not counted.
    stepFor(program, 3);
    report("stepping route 12, not recording", stepFor(program, seconds));
    QTemporaryDir folder;
    // The folder is declared after the program and so is removed before it; the recording must be
    // stopped before main returns.
    BoardRecording &recording = program.recording();
    recording.setModuleFile(QStringLiteral(LUMICA_RECORDER_MODULE));
    RecordingChoice choice;
    choice.file = folder.filePath(QStringLiteral("bench.mp4"));
    if (auto failed = recording.start(choice)) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    report("stepping route 12, recording at 30 frames a second", stepFor(program, seconds));
    recording.stop();
    report("stepping route 12, not recording again", stepFor(program, seconds));
    headless();
    return 0;
}
