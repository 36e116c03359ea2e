#include "program/AppIdentity.h"
#include "program/CommandLine.h"
#include "program/Program.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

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
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    AppIdentity::beforeApplication();
    QApplication app(argc, argv);
    AppIdentity::apply(app);
    Program program;
    program.startUp();
    return app.exec();
}
