#include "program/CommandLine.h"

#include "program/RecordingRequest.h"

namespace {

const char *const HelpText =
    "Usage: %1 [--help] [--version] [QT-OPTIONS]\n"
    "       %1 --record FILE --route N --autorun [--speed S] [--scale X] [--fps N] [--size S]\n"
    "Simulates the fare display board (運賃表示器) at the front of a Japanese route\n"
    "bus and the driver's operation panel (集中操作盤) that works it.\n"
    "\n"
    "  -h, --help     print this help and end\n"
    "  -v, --version  print the version and end\n"
    "%2"
    "\n"
    "Qt's own options apply as well, e.g. -platform offscreen, -style fusion,\n"
    "-display :1.\n"
    "\n"
    "With the fare folder option empty, the fare files (*.hy3) and announcement\n"
    "files (NNtp.csv) are read from the working folder; where that holds no fare\n"
    "file, the bundled demo routes 12, 35 and 108 serve. Every setting is kept in\n"
    "~/.config/lumica482/ ($XDG_CONFIG_HOME/lumica482/), the settings themselves\n"
    "in %1.in4; routes imported with the fare folder option empty go to\n"
    "~/.local/share/lumica482/routes ($XDG_DATA_HOME/lumica482/routes).\n";

} // namespace

std::optional<QByteArray> CommandLine::answer(const QString &programName, const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return help(programName);
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return version(programName);
    }
    return std::nullopt;
}

QByteArray CommandLine::help(const QString &programName)
{
    return QString::fromUtf8(HelpText).arg(programName, QString::fromUtf8(RecordingRequest::helpText())).toUtf8();
}

QByteArray CommandLine::version(const QString &programName)
{
    return (programName + QStringLiteral(" " LUMICA_VERSION "\n")).toUtf8();
}
