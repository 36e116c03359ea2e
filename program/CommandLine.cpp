/*
 * Turns the arguments of a program start into a text to print, a complaint, or nothing, which lets
 * the start go on. refusal() walks the list, asks the program's flags, RecordingRequest and the
 * tables of Qt's options in turn, and steps over values; answer() and verbose() just search for
 * their words. Nothing here prints or keeps state: the texts go back to the caller as bytes.
 * Neither check calls the other, so the order the caller asks in decides whether "--help --bogus"
 * brings help or a refusal.
 */
#include "program/CommandLine.h"

#include "program/RecordingRequest.h"

#include <algorithm>
#include <iterator>

namespace {

// %1 is the program's name and %2 the recording options' own help, which has to end its last line
// itself for the "\n" after it to make a blank line.
const char *const HelpText =
    "Usage: %1 [--help] [--version] [QT-OPTIONS]\n"
    "       %1 --record FILE --route N --autorun [--speed S] [--scale X] [--fps N] [--size S]\n"
    "Simulates the fare display board (運賃表示器) at the front of a Japanese route\n"
    "bus and the driver's operation panel (集中操作盤) that works it.\n"
    "\n"
    "  -h, --help     print this help and end\n"
    "  -v, --version  print the version and end\n"
    "      --verbose  let the sound libraries' own messages through (ALSA's,\n"
    "                 for one, on a machine without a sound card)\n"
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

// Qt's own options (QGuiApplication and the xcb platform), by whether a
// value follows; Qt takes them with one dash or two, and some as NAME=VALUE.
const char *const QtWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                   "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display",
                                   "geometry", "name", "title", "visual", "fn", "font", "bg", "background", "fg",
                                   "foreground", "btn", "button", "im"};
const char *const QtFlags[] = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};

// Strips the dashes and any "=VALUE", then looks the bare name up. "-style" and "--style" both
// give "style" and set takesValue; "-style=fusion" matches too but clears it, as the value is
// already there.
bool isQtOption(const QString &argument, bool &takesValue)
{
    if (!argument.startsWith(u'-'))
        return false;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    // Above 0, not -1, so that a name is left before the sign: "-=x" stays whole and matches
    // nothing.
    const bool valueGiven = equals > 0;
    if (valueGiven)
        name.truncate(equals);
    for (const char *option : QtWithValue) {
        if (name == QLatin1String(option)) {
            takesValue = !valueGiven;
            return true;
        }
    }
    takesValue = false;
    // A flag with a value, such as "-sync=1", is no option of Qt's here.
    return !valueGiven && std::any_of(std::begin(QtFlags), std::end(QtFlags),
                                      [&name](const char *flag) { return name == QLatin1String(flag); });
}

bool isProgramFlag(const QString &argument)
{
    for (const char *flag : {"--help", "-h", "--version", "-v", "--verbose"}) {
        if (argument == QLatin1String(flag))
            return true;
    }
    return false;
}

} // namespace

std::optional<QByteArray> CommandLine::refusal(const QString &programName, const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool takesValue = false;
        if (isProgramFlag(argument))
            continue;
        if (!RecordingRequest::isOption(argument, takesValue) && !isQtOption(argument, takesValue)) {
            const QString what = argument.startsWith(u'-') ? QStringLiteral("unknown option") : QStringLiteral("unexpected argument");
            return QStringLiteral("%1: %2 '%3'\nTry '%1 --help' for the options.\n")
                .arg(programName, what, argument)
                .toLocal8Bit();
        }
        // The increment steps over the value, so one that looks like an option is not judged as
        // one. With "-style" as the last of three arguments, i goes from 2 to 3 and the value is
        // reported as lacking.
        if (takesValue && ++i >= arguments.size())
            return QStringLiteral("%1: %2 needs a value\nTry '%1 --help' for the options.\n").arg(programName, argument).toLocal8Bit();
    }
    return std::nullopt;
}

bool CommandLine::verbose(const QStringList &arguments)
{
    return arguments.contains(QLatin1String("--verbose"));
}

std::optional<QByteArray> CommandLine::answer(const QString &programName, const QStringList &arguments)
{
    // The first match wins: "-v --help" prints the version.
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
    // Both texts go in with one arg() call, which replaces in a single pass, so a "%1" inside the
    // recording help would stay as written.
    return QString::fromUtf8(HelpText).arg(programName, QString::fromUtf8(RecordingRequest::helpText())).toUtf8();
}

QByteArray CommandLine::version(const QString &programName)
{
    // LUMICA_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return (programName + QStringLiteral(" " LUMICA_VERSION "\n")).toUtf8();
}
