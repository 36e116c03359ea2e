// The server in a process of its own under the common limit of 1,024 open
// files, crowded by 1,100 idle connections from 110 loopback addresses (ten
// each, under the limit per peer): it must not spin over an accept that
// fails, and a paired device is served once the crowd has gone.

#include "tests/remote/RawPeer.h"
#include "tests/remote/WebPanelClient.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The CPU time the process has used, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command's name (in parentheses, perhaps with spaces).
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST(WebPanelDescriptorLimit, ACrowdOfIdleConnectionsAtTheLimitCostsLittleAndADeviceIsServedAfter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        GTEST_SKIP() << "prlimit is not installed";
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    if (own.rlim_max < 4096)
        GTEST_SKIP() << "this process may not open the 1,100 connections itself";
    own.rlim_cur = std::max<rlim_t>(own.rlim_cur, 4096);
    setrlimit(RLIMIT_NOFILE, &own);

    QProcess server;
    server.start(QStringLiteral("prlimit"), {QStringLiteral("--nofile=1024"), QStringLiteral(LUMICA_WEB_PANEL_SERVE)});
    ASSERT_TRUE(server.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }));
    const QList<QByteArray> said = server.readLine().trimmed().split(' ');
    ASSERT_EQ(said.size(), 4) << server.readAllStandardError().toStdString();
    const quint16 port = static_cast<quint16>(said[1].toUInt());
    const QUrl base(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    const QString token = pairWith(base, QString::fromLatin1(said[3]));
    ASSERT_FALSE(token.isEmpty());

    std::vector<std::unique_ptr<RawPeer>> crowd;
    for (int i = 0; i < 1100; ++i)
        crowd.push_back(std::make_unique<RawPeer>(QStringLiteral("127.0.1.%1").arg(1 + i / 10), port));
    waitUntil([] { return false; }, 1000); // the crowd arrives
    const double before = cpuSeconds(server.processId());
    waitUntil([] { return false; }, 3000);
    const double used = cpuSeconds(server.processId()) - before;
    EXPECT_GE(used, 0);
    EXPECT_LT(used / 3.0, 0.10) << "share of a core while the crowd holds every descriptor";

    crowd.clear();
    SocketClient device(base.toString().chopped(1));
    EXPECT_TRUE(waitUntil(
        [&] {
            if (device.socket().state() == QAbstractSocket::UnconnectedState)
                device.socket().open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?token=%2").arg(port).arg(token)));
            return device.stateCount() > 0;
        },
        20000))
        << "a paired device is served once the crowd has gone";
    server.kill();
    server.waitForFinished();
}

} // namespace
