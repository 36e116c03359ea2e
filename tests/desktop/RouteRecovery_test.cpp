// A route whose import was killed part way, met as a user meets it on a
// desktop: the program's reset of that route finishes the save first, says
// so in a box under the window manager, and then shows the route from whole
// files.
#include "tests/desktop/DesktopFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using Files = QMap<QString, QByteArray>;

Files filesIn(const QString &folder)
{
    Files files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

class RouteRecoveryOnDesktop : public DesktopFixture
{
protected:
    // hy3tool's import of route 12, pattern `pattern`, into `folder`; killed
    // just after its file call `killAfter` when that is above 0.
    bool import(const QString &folder, const char *pattern, long killAfter = 0)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(IO_FAULT_SHIM));
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
        env.insert(QStringLiteral("IO_FAULT_DIR"), folder);
        env.insert(QStringLiteral("IO_FAULT_KILL_AT"), QString::number(killAfter));
        env.insert(QStringLiteral("IO_FAULT_KILL_AFTER"), QStringLiteral("1"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(HY3TOOL_PATH),
                   {QStringLiteral("gtfs"), QStringLiteral("import"), QStringLiteral(GTFS_TEST_DATA "/minato.zip"),
                    QStringLiteral("--route"), QStringLiteral("R12_out"), QStringLiteral("--pattern"),
                    QLatin1String(pattern), QStringLiteral("--number"), QStringLiteral("12"),
                    QStringLiteral("--replace-tape"), QDir(folder).filePath(QStringLiteral("12.hy3"))});
        return tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    void putFiles(const QString &folder, const Files &files)
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(QDir(folder).filePath(it.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(it.value());
        }
    }
};

TEST_F(RouteRecoveryOnDesktop, TheResetFinishesAnImportCutShortAndSaysSo)
{
    QTemporaryDir before, after, routes;
    ASSERT_TRUE(import(before.path(), "2"));
    const Files old = filesIn(before.path());
    putFiles(after.path(), old);
    ASSERT_TRUE(import(after.path(), "1"));
    const Files fresh = filesIn(after.path());

    // Killed just after the import put the new fare file in place, beside
    // the old announcements.
    bool cutShort = false;
    for (long call = 1; call < 64 && !cutShort; ++call) {
        QDir(routes.path()).removeRecursively();
        QDir().mkpath(routes.path());
        putFiles(routes.path(), old);
        import(routes.path(), "1", call);
        const Files left = filesIn(routes.path());
        cutShort = left.value("12.hy3") == fresh.value("12.hy3") && left.value("12tp.csv") == old.value("12tp.csv");
    }
    ASSERT_TRUE(cutShort) << "a kill left the new fare file beside the old announcements";

    program->setWorkingFolder(routes.path());
    start();
    activate(panel, panelTitleBar());
    for (const char *key : {"k", "1", "2", "s", "1", "r"}) {
        input->key(key);
        QThread::msleep(120);
    }
    const XWindowReader::Window box = windows->waitForWindow(QStringLiteral("ルミカZad4"));
    ASSERT_NE(box, 0u) << "the reset says what it did; " << program->errors().toStdString();
    EXPECT_EQ(filesIn(routes.path()), fresh) << "finished before anything was read: all new, nothing left";
    ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == box; }, 5000));
    input->key("Return");
    ASSERT_TRUE(windows->waitUntilGone(QStringLiteral("ルミカZad4")));
    QThread::sleep(4); // the reset goes on: the lamp test, then the first stop
    EXPECT_EQ(windows->waitForWindow(QStringLiteral("ルミカZad4"), 500), 0u) << "no refusal follows";
    quit();
}

} // namespace
