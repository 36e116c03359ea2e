/*
 * Starts the program with its window or as a headless recording. The arguments pass through three
 * stages before a QApplication exists: a question is answered on stdout, a refused argument is
 * reported on stderr, and the rest are parsed for a recording. Exit code 2 means bad arguments; a
 * normal start returns the event loop's result.
 */
#include "platform/AlsaMessages.h"
#include "program/AppIdentity.h"
#include "program/CommandLine.h"
#include "program/HeadlessRecording.h"
#include "program/Program.h"
#include "program/RecordingRequest.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <optional>

int main(int argc, char *argv[])
{
    // --help and --version are answered before the window system is asked
    // for, so they work on a machine without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName();
    if (const std::optional<QByteArray> answer = CommandLine::answer(name, arguments)) {
        std::fwrite(answer->constData(), 1, static_cast<size_t>(answer->size()), stdout);
        // Buffered output can fail as late as the flush, so the flush and the stream's error flag
        // both decide between 0 and 1.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (const std::optional<QByteArray> refused = CommandLine::refusal(name, arguments)) {
        std::fwrite(refused->constData(), 1, static_cast<size_t>(refused->size()), stderr);
        return 2;
    }
    AlsaMessages::setShown(CommandLine::verbose(arguments));
    const auto recording = RecordingRequest::parse(arguments);
    if (const QString *wrong = std::get_if<QString>(&recording)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), wrong->toLocal8Bit().constData());
        return 2;
    }
    // Null on a normal start; otherwise it points into `recording`, which lives until main
    // returns.
    const RecordingRequest *headless = std::get_if<RecordingRequest>(&recording);
    if (headless) {
        // No window on screen, and nothing heard: the recording takes the sound from the mixer.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A driver already named in the environment is kept.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
            qputenv("SDL_AUDIODRIVER", "dummy");
    }
    AppIdentity::beforeApplication();
    // QApplication picks its platform plugin here, so the environment has to be set by now.
    QApplication app(argc, argv);
    AppIdentity::apply(app);
    Program program;
    program.setHeadless(headless != nullptr);
    program.startUp();
    program.offerFirstSteps();
    // Declared after `program`, which it uses, so it is destroyed first.
    std::optional<HeadlessRecording> run;
    if (headless) {
        run.emplace(program, *headless);
        run->start();
    }
    return app.exec();
}
