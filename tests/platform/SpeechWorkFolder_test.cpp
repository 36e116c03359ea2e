/*
 * Checks the folders in which a run keeps its speech files, and the clearing away of those left by
 * runs that have ended. Making a SpeechWorkFolder creates a folder under a parent and sweeps that
 * parent; a lock file inside tells a running owner from a dead one. The tests use a real child
 * process, real locks and real file times in a temporary parent.
 */
#include "platform/AppInfo.h"
#include "platform/SpeechWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SpeechWorkFolderTest : public testing::Test
{
protected:
    QString name(const char *letters) const { return exeBaseName() + u'-' + QLatin1String(letters); }
    QString folder(const char *letters) const { return m_parent.filePath(name(letters)); }
    QStringList entries() const
    {
        // Hidden and System entries are listed so that no leftover, such as a broken link, goes
        // unseen; sorting by name makes the lists comparable.
        return QDir(m_parent.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    }
    // Lays out a folder as a past run would leave it. The lock file is created but not held, which
    // is the state after its owner has gone.
    void make(const char *letters, bool withLock, qint64 ageSeconds = 0)
    {
        ASSERT_TRUE(QDir().mkpath(folder(letters)));
        QFile wave(folder(letters) + QStringLiteral("/speech-1-0.wav"));
        ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
        if (withLock) {
            QFile lock(folder(letters) + QStringLiteral("/.lock"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        }
        // Leaves the access time and sets the modification time. This comes last because creating
        // files in the folder would renew it.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - ageSeconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder(letters)).constData(), times, 0), 0);
    }

    QTemporaryDir m_parent;
};

// A run killed by a signal leaves its folder behind; the next start removes
// it, while the folder of a run still going is kept.
TEST_F(SpeechWorkFolderTest, TheFolderOfAKilledRunIsRemovedAtTheNextStart)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    // The child reports through the pipe and then waits to be killed, so the destructor of its
    // work folder does not run.
    if (killed == 0) {
        SpeechWorkFolder work(m_parent.path());
        const char made = work.isValid() ? 'y' : 'n';
        (void)!write(ready[1], &made, 1);
        pause();
        _exit(0);
    }
    char made = 0;
    // Blocks until the child has made its folder; without this the listing below could come too
    // early.
    ASSERT_EQ(read(ready[0], &made, 1), 1);
    ASSERT_EQ(made, 'y');
    const QStringList whileRunning = entries();
    ASSERT_EQ(whileRunning.size(), 1);
    {
        // The sweep of this start meets the child's held lock. Its own folder goes at the end of
        // the block, leaving the child's alone.
        SpeechWorkFolder second(m_parent.path());
        ASSERT_TRUE(second.isValid());
        EXPECT_EQ(entries().size(), 2) << "the running one is kept";
        EXPECT_TRUE(entries().contains(whileRunning.first()));
    }
    kill(killed, SIGKILL);
    // Waits until the child is really gone: the kernel drops its lock then, and an earlier sweep
    // could still find it held.
    waitpid(killed, nullptr, 0);
    EXPECT_EQ(entries(), whileRunning) << "a killed run cannot clean up";
    SpeechWorkFolder third(m_parent.path());
    ASSERT_TRUE(third.isValid());
    EXPECT_EQ(entries(), QStringList{QDir(third.path()).dirName()});
    close(ready[0]);
    close(ready[1]);
}

// Only folders of ours that have ended go: not one whose lock is held, not
// one without a lock that is fresh, not a link, not another program's.
TEST_F(SpeechWorkFolderTest, OnlyEndedFoldersOfOursAreRemoved)
{
    // ended1 has a free lock and oldone has none but is twice the grace period old, so both go.
    // toolong stays despite its free lock: its ending has seven characters where the others have
    // six.
    make("ended1", true);
    make("held01", true);
    make("fresh1", false);
    make("oldone", false, 2 * SpeechWorkFolder::UnlockedGraceSeconds);
    make("toolong", true);
    const QString other = m_parent.filePath(QStringLiteral("other-ended1"));
    ASSERT_TRUE(QDir().mkpath(other));
    QTemporaryDir elsewhere;
    // Following the link would reach a folder elsewhere, whose survival is checked at the end.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder("link01")));
    // flock belongs to the open file, not to the process, so the sweep's own attempt is refused
    // even though it runs in this same process. The descriptor must stay open until the sweep is
    // done.
    const int held = open(QFile::encodeName(folder("held01") + QStringLiteral("/.lock")).constData(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    SpeechWorkFolder::removeEnded(m_parent.path());
    close(held);

    QStringList kept{name("fresh1"), name("held01"), name("link01"), name("toolong"), QStringLiteral("other-ended1")};
    // Where other-ended1 falls depends on the name of the executable, so the list is sorted to
    // match entries().
    kept.sort();
    EXPECT_EQ(entries(), kept);
    EXPECT_TRUE(QDir(elsewhere.path()).exists());
}

TEST_F(SpeechWorkFolderTest, TheRuntimeFolderIsUsedWhenItIsOurs)
{
    // The variable is shared by the whole process, so it is put back afterwards; a null value
    // means that it was unset, which differs from empty.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_parent.path()));
    EXPECT_EQ(SpeechWorkFolder::defaultParent(), m_parent.path());
    {
        SpeechWorkFolder work;
        EXPECT_TRUE(work.path().startsWith(m_parent.path() + u'/'));
    }
    // A relative path and a folder that does not exist both fall back to the system's temporary
    // folder.
    qputenv("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(SpeechWorkFolder::defaultParent(), QDir::tempPath());
    qputenv("XDG_RUNTIME_DIR", "/nonexistent/run");
    EXPECT_EQ(SpeechWorkFolder::defaultParent(), QDir::tempPath());
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

} // namespace
