#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// What 482's command line asks before any window opens. --help and --version
// are answered on standard output and end the program, so they work without
// a display; every other argument (Qt's own -platform, -style, -display, ...)
// is left to QApplication.
class CommandLine
{
public:
    // The text to print before ending, when the arguments (after the
    // program's name) ask for one; nothing when the program should start.
    static std::optional<QByteArray> answer(const QString &programName, const QStringList &arguments);

    static QByteArray help(const QString &programName);
    static QByteArray version(const QString &programName);
};
