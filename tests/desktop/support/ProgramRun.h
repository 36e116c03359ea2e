#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class XSession;

// The real program, started as a user starts it, on a test's desktop. Its
// executable is linked into a folder of the test's own, with a home of the
// test's own beside it, the same for every run: the settings it keeps there
// are the test's alone and survive from one run to the next.
class ProgramRun
{
public:
    // `executable` is the built program, linked as `name`; `language` becomes LANG.
    ProgramRun(const XSession &session, const QString &executable,
               const QString &language = QStringLiteral("C.UTF-8"), const QString &name = QStringLiteral("482"));
    ~ProgramRun();

    bool isReady() const { return m_ready; }
    // The settings file the program reads at start and writes at the end.
    QString settingsFile() const;
    // Where the program keeps whether はじめての方へ shows. The home starts
    // with it saying no, as after a user's first start, so that the window
    // does not stand in the way of tests about other things; a test of the
    // very first start removes it.
    QString firstStartChoice() const;

    // A variable of the program's environment from the next start on
    // (QT_SCALE_FACTOR, say).
    void setEnvironment(const QString &name, const QString &value) { m_extra.insert(name, value); }

    // The folder the program starts in, from the next start on: the demo
    // routes' folder unless a test gives routes of its own.
    void setWorkingFolder(const QString &folder) { m_workingFolder = folder; }

    // Starts the program (again), in the demo routes' folder.
    bool start();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the program to end by itself; false when it is still running.
    bool waitForEnd(int timeoutMs = 10000);
    int exitCode() const { return m_process.exitCode(); }
    // What the program wrote to its error stream so far.
    QString errors();

    // The board's caption names the program by the name it was started by.
    QString boardTitle() const { return QStringLiteral("ルミカ - 型番:") + m_name; }
    static QString panelTitle() { return QStringLiteral("集中操作盤"); }
    static QString exitTitle() { return QStringLiteral("ルミカの終了確認"); }

private:
    const XSession &m_session;
    QString m_language;
    QString m_name;
    QTemporaryDir m_folder;
    QString m_workingFolder = QStringLiteral(LUMICA_ASSET_DIR "/routes");
    QString m_executable;
    QProcessEnvironment m_extra;
    QProcess m_process;
    QByteArray m_errors;
    bool m_ready = false;
};
