/*
 * Prepares a private folder once, in the constructor, and then runs the program from it as often
 * as start() is called. isReady() has to be true before the first start. Settings pass between
 * runs through files in that folder, while m_extra and m_workingFolder are read afresh at each
 * start.
 */
#include "tests/desktop/support/ProgramRun.h"

#include "tests/desktop/support/XSession.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

ProgramRun::ProgramRun(const XSession &session, const QString &executable, const QString &language,
                       const QString &name)
    : m_session(session), m_language(language), m_name(name)
{
    if (!m_folder.isValid())
        return;
    m_executable = m_folder.filePath(name);
    // A hard link works only within one file system, so a copy stands in when linking fails.
    const bool linked = ::link(QFile::encodeName(executable).constData(), QFile::encodeName(m_executable).constData()) == 0;
    // mkdir comes before mkpath: it fails on a folder that exists, and mkpath would already have
    // made "home".
    m_ready = (linked || QFile::copy(executable, m_executable)) && QDir(m_folder.path()).mkdir(QStringLiteral("home")) &&
              QDir().mkpath(QFileInfo(firstStartChoice()).absolutePath());
    QFile choice(firstStartChoice());
    m_ready = m_ready && choice.open(QIODevice::WriteOnly) && choice.write("show=0\n") == 7;
    choice.close();
    // The modules the program loads while it runs (the web panel's, the
    // recorder's) and its data (the web panel's page) are found as from the
    // built one: its markers name them relative to it, these absolutely.
    for (const char *marker : {"lumica-modules.path", "lumica-assets.path"}) {
        QFile built(QFileInfo(executable).dir().filePath(QLatin1String(marker)));
        QFile here(m_folder.filePath(QLatin1String(marker)));
        if (built.open(QIODevice::ReadOnly) && here.open(QIODevice::WriteOnly)) {
            // Resolved against the built program's folder: "../lib" beside /b/bin/x becomes
            // "/b/lib".
            const QString relative = QString::fromUtf8(built.readLine(4096)).trimmed();
            here.write(QDir::cleanPath(QFileInfo(executable).dir().absoluteFilePath(relative)).toUtf8() + '\n');
        }
    }
}

ProgramRun::~ProgramRun()
{
    if (isRunning()) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString ProgramRun::firstStartChoice() const
{
    return m_folder.filePath(QStringLiteral("home/.config/lumica482/first-start.ini"));
}

QString ProgramRun::settingsFile() const
{
    return m_folder.filePath(QStringLiteral("home/.config/lumica482/") + m_name + QStringLiteral(".in4"));
}

bool ProgramRun::start()
{
    QProcessEnvironment environment = m_session.environmentFor(m_folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("LANG"), m_language);
    environment.remove(QStringLiteral("LC_ALL"));
    environment.remove(QStringLiteral("LANGUAGE"));
    // Inserted last, so a test's own variables win over the session's and over LANG.
    environment.insert(m_extra);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_workingFolder);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(m_executable, {});
    return m_process.waitForStarted(5000);
}

bool ProgramRun::waitForEnd(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}

QString ProgramRun::errors()
{
    // Reading drains the process's buffer, so m_errors keeps what earlier calls took.
    m_errors += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_errors);
}
