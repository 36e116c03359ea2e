#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// What 482's command line asks before any window opens. --help and --version
// are answered on standard output and end the program, so they work without
// a display; an argument that is neither the program's nor Qt's own
// (-platform, -style, -display, ...) is refused before any window opens.
class CommandLine
{
public:
    // The text to print before ending, when the arguments (after the
    // program's name) ask for one; nothing when the program should start.
    static std::optional<QByteArray> answer(const QString &programName, const QStringList &arguments);

    // The message for standard error (the program then ends with code 2)
    // when an argument is no option of the program's or of Qt's.
    static std::optional<QByteArray> refusal(const QString &programName, const QStringList &arguments);
    // --verbose: the sound libraries' own messages reach the terminal.
    static bool verbose(const QStringList &arguments);

    static QByteArray help(const QString &programName);
    static QByteArray version(const QString &programName);
};
