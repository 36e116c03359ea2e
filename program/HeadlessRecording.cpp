/*
 * Drives a whole recording without a user: start() sets the board's scale, keys in the route,
 * starts the automatic run and then the recorder. From there the recorder's frame callback watches
 * the run and stops the recording, whose ended signal leads to finish(). Failures on the way go to
 * finish() too, which sets the exit code and shuts the program down. The callbacks hold this
 * object, so it has to live until then.
 */
#include "program/HeadlessRecording.h"

#include "board/ui/Form1.h"
#include "operation/AutoRun.h"
#include "operation/PanelActions.h"
#include "operation/ui/AutoRunWindow.h"
#include "operation/ui/PanelKeys.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "record/ui/BoardRecording.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void press(frmCtl &panel, const char *action)
{
    if (const PanelAction *known = panelAction(action))
        PanelKeys::press(panel, *known);
}

} // namespace

HeadlessRecording::HeadlessRecording(Program &program, RecordingRequest request)
    : m_program(program), m_request(std::move(request))
{
}

void HeadlessRecording::start()
{
    BoardView view;
    view.scale = m_request.scale;
    m_program.board().setView(view);
    enterRoute();

    AutoRunWindow &run = *m_program.panel().autoRunWindow();
    // The speed has to be one of AutoRun::Speeds, as its position there picks the button to click.
    const auto speed = std::find(AutoRun::Speeds.begin(), AutoRun::Speeds.end(), m_request.speed);
    run.speedButton(int(speed - AutoRun::Speeds.begin()))->click();
    run.startButton()->click();
    if (run.run().state() != AutoRun::State::Running) {
        finish(1, QStringLiteral("系統 %1 を自動運行できません: %2").arg(m_request.route, run.statusLabel()->text()));
        return;
    }
    BoardRecording &recording = m_program.recording();
    // Connected before the recording starts, so that no ending is missed.
    QObject::connect(&recording, &BoardRecording::ended, &recording, [this](const Recorder::Ending &ending) {
        finish(ending.failed ? 1 : 0, ending.message);
    });
    if (const std::optional<QString> failed = recording.start(m_request.choice)) {
        finish(1, *failed);
        return;
    }
    watchForTheEnd();
}

void HeadlessRecording::enterRoute()
{
    frmCtl &panel = m_program.panel();
    press(panel, "route");
    // For route 12 this presses digit1, then digit2. The route has to consist of plain digits, as
    // press() passes over a name the panel does not know.
    for (const QChar digit : m_request.route)
        press(panel, QByteArray("digit").append(char(digit.toLatin1())).constData());
    press(panel, "section");
    press(panel, "digit1");
}

// Each picture taken is a look at the run: it ends at the terminus.
void HeadlessRecording::watchForTheEnd()
{
    BoardRecording &recording = m_program.recording();
    AutoRun &run = m_program.panel().autoRunWindow()->run();
    recording.recorder().setOnFrame([&recording, &run] {
        // The second condition keeps a later frame from stopping a recording that has already
        // ended.
        if (run.state() == AutoRun::State::Stopped && recording.isRecording())
            recording.stop();
    });
}

void HeadlessRecording::finish(int exitCode, const QString &message)
{
    // The first ending stands: a later call changes neither code nor message.
    if (m_finished)
        return;
    m_finished = true;
    if (!message.isEmpty())
        say(message);
    // Set before the shutdown below, which calls it last; otherwise Program's default would exit
    // with 0 even after a failure.
    m_program.setProgramEnd([exitCode] { QCoreApplication::exit(exitCode); });
    // Out of the recorder's own call, which may be what brought the end.
    QMetaObject::invokeMethod(qApp, [this] { m_program.shutDown(); }, Qt::QueuedConnection);
}
