#pragma once

#include "tools/hy3tool/OutputFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The command line of hy3tool, apart from the process: run() takes the
// arguments after the program name and leaves what it would print in out and
// err, so tests drive every command directly.
class Hy3Tool
{
public:
    enum ExitCode {
        Success = 0,
        Irregular = 1,    // check: the file has irregularities
        UsageError = 2,   // unknown command, wrong number of arguments
        InputRefused = 3, // encode: the CSV holds no stop or something a fare file cannot; tape: a name an announcement cannot
        FileError = 4,    // a file could not be read or written
    };

    int run(const QStringList &arguments);
    // Whether a command's arguments ask for its help (--help or -h).
    static bool wantsHelp(const QStringList &arguments);

    QByteArray out;
    QByteArray err;

private:
    int encode(const QStringList &arguments);
    int decode(const QStringList &arguments);
    int check(const QStringList &arguments);
    int tape(const QStringList &arguments);
    int readings(const QStringList &arguments);
    int checkReadings(const QString &fareFile, const QString &tableFile);
    int carryReadings(const QString &fareFile, const QString &tapeFile, const QByteArray &fareBytes,
                      QList<OutputFile> &files, QString &line);
    int writeOutput(const QList<OutputFile> &files);
    int usage(const QString &problem);
    bool openFile(QFile &file);
    // Reads a whole input of at most `limit` bytes; a larger one is refused
    // (InputRefused) before it is read, a file that cannot be read is a
    // FileError, and Success when the bytes are there.
    int readFile(const QString &path, qint64 limit, QByteArray &bytes);
    void error(const QString &text);
};
