/*
 * Runs the installed program on one text and gathers the pronunciations from the trace it writes.
 * The sound and the trace go to a temporary folder that is removed on return.
 */
#pragma once

#include "platform/OpenJTalkInstall.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// How the installed Open JTalk reads a text: the pronunciations of its text
// analysis (open_jtalk -ot), joined, as "ツギワ、…". Empty when it cannot run.
inline QString openJTalkReading(const QString &text)
{
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    QTemporaryDir dir;
    QProcess process;
    process.start(install.program, {QStringLiteral("-x"), install.dictionary, QStringLiteral("-m"), install.defaultVoice,
                                    QStringLiteral("-ow"), dir.filePath(QStringLiteral("t.wav")), QStringLiteral("-ot"),
                                    dir.filePath(QStringLiteral("t.txt"))});
    if (!process.waitForStarted())
        return {};
    process.write(text.toUtf8() + '\n');
    // Marks the end of the input, so the program does not wait for more text.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {};
    QFile trace(dir.filePath(QStringLiteral("t.txt")));
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    QString reading;
    bool inAnalysis = false;
    for (const QByteArray &line : trace.readAll().split('\n')) {
        if (line.startsWith('['))
            inAnalysis = line.startsWith("[Text analysis result]");
        else if (inAnalysis && !line.isEmpty())
            reading += QString::fromUtf8(line).section(u',', 9, 9).remove(u'’');
    }
    return reading;
}
