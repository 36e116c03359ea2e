// Files written as one group: all new, or all as they were. The failures of
// single calls and the kills are driven through the real tool in
// tests/faults; these are the group's paths a user meets without them.
#include "platform/SafeFileGroup.h"
#include "platform/FileGroupJournal.h"
#include "tests/platform/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SafeFileGroupTest : public testing::Test
{
protected:
    QString at(const QString &name) const { return m_folder.filePath(name); }
    QStringList files(const QString &sub = {}) const
    {
        return QDir(at(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }

    // A route's four files, the reading table not there yet.
    void putOldRoute()
    {
        put(at("12.hy3"), "old fares");
        put(at("12tp.csv"), "old tape");
        put(at("12tt.csv"), "old times");
    }
    SafeFileGroup newRoute() const
    {
        SafeFileGroup group;
        group.add(at("12.hy3"), "new fares");
        group.add(at("12tp.csv"), "new tape");
        group.add(at("readings.csv"), "new readings");
        group.add(at("12tt.csv"), "new times");
        return group;
    }
    void expectOldRoute() const
    {
        EXPECT_EQ(contents(at("12.hy3")), "old fares");
        EXPECT_EQ(contents(at("12tp.csv")), "old tape");
        EXPECT_EQ(contents(at("12tt.csv")), "old times");
        EXPECT_EQ(files(), (QStringList{"12.hy3", "12tp.csv", "12tt.csv"})) << "nothing staged or kept is left";
    }

    QTemporaryDir m_folder;
};

TEST_F(SafeFileGroupTest, WritesEveryFileAndLeavesNothingElse)
{
    putOldRoute();
    ASSERT_EQ(chmod(QFile::encodeName(at("12tt.csv")).constData(), 0640), 0);
    const SafeFileGroup::Outcome done = newRoute().commit();
    ASSERT_TRUE(done.written()) << done.message.toStdString();
    EXPECT_TRUE(done.message.isEmpty());
    EXPECT_TRUE(done.recovered.isEmpty());
    EXPECT_EQ(contents(at("12.hy3")), "new fares");
    EXPECT_EQ(contents(at("12tp.csv")), "new tape");
    EXPECT_EQ(contents(at("readings.csv")), "new readings") << "a file not there before is made";
    EXPECT_EQ(contents(at("12tt.csv")), "new times");
    EXPECT_EQ(files(), (QStringList{"12.hy3", "12tp.csv", "12tt.csv", "readings.csv"}));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(at("12tt.csv")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";

    const SafeFileGroup::Recovery again = SafeFileGroup::recover(m_folder.path());
    EXPECT_EQ(again.outcome, SafeFileGroup::Recovery::Outcome::NothingToDo);
    EXPECT_TRUE(again.messages.isEmpty());
}

// A target that cannot be replaced stops the group before anything is
// written: the files before it, which could be, stay as they were.
TEST_F(SafeFileGroupTest, ABadTargetIsRefusedBeforeAnythingIsRenamed)
{
    QDir folder(m_folder.path());
    ASSERT_EQ(mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(folder.mkdir(QStringLiteral("folder")));
    ASSERT_EQ(symlink("/dev/null", QFile::encodeName(at("to-null")).constData()), 0);
    ASSERT_EQ(symlink("loop-b", QFile::encodeName(at("loop-a")).constData()), 0);
    ASSERT_EQ(symlink("loop-a", QFile::encodeName(at("loop-b")).constData()), 0);
    ASSERT_EQ(symlink("12tp.csv", QFile::encodeName(at("tape-again")).constData()), 0);
    const struct { const char *name; const char *last; SystemError::Code code; } cases[] = {
        {"a FIFO", "fifo", SystemError::FileAccess},
        {"a folder", "folder", SystemError::FileAccess},
        {"a link to a device", "to-null", SystemError::FileAccess},
        {"a loop of links", "loop-a", SystemError::FileAccess},
        {"a second name of a file in the group", "tape-again", SystemError::FileAccess},
        {"a folder that is not there", "gone/12tt.csv", SystemError::PathNotFound},
    };
    putOldRoute();
    const QStringList before = files();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SafeFileGroup group;
        group.add(at("12.hy3"), "new fares");
        group.add(at("12tp.csv"), "new tape");
        group.add(at(c.last), "new");
        const SafeFileGroup::Outcome refused = group.commit();
        EXPECT_EQ(refused.state, SafeFileGroup::Outcome::State::Unchanged);
        EXPECT_EQ(refused.path, at(c.last)) << "the message names the file at fault";
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, c.code);
        EXPECT_TRUE(refused.message.endsWith("(no file was changed)")) << refused.message.toStdString();
        EXPECT_EQ(contents(at("12.hy3")), "old fares");
        EXPECT_EQ(contents(at("12tp.csv")), "old tape");
        EXPECT_EQ(files(), before);
    }
    struct stat null {};
    ASSERT_EQ(stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// Every hop of a chain of links is followed: the file at its end is
// replaced, and each link stays a link to where it led.
TEST_F(SafeFileGroupTest, AChainOfLinksIsWrittenThroughToItsEnd)
{
    QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("real")));
    put(at("real/12.hy3"), "old fares");
    put(at("12tp.csv"), "old tape");
    ASSERT_EQ(symlink("real/12.hy3", QFile::encodeName(at("hop1")).constData()), 0);
    ASSERT_EQ(symlink("hop1", QFile::encodeName(at("12.hy3")).constData()), 0);
    SafeFileGroup group;
    group.add(at("12.hy3"), "new fares");
    group.add(at("12tp.csv"), "new tape");
    const SafeFileGroup::Outcome done = group.commit();
    ASSERT_TRUE(done.written()) << done.message.toStdString();
    EXPECT_EQ(contents(at("real/12.hy3")), "new fares");
    EXPECT_EQ(contents(at("12tp.csv")), "new tape");
    EXPECT_EQ(QFile::symLinkTarget(at("12.hy3")), at("hop1"));
    EXPECT_EQ(QFile::symLinkTarget(at("hop1")), at("real/12.hy3"));
    EXPECT_EQ(files(), (QStringList{"12.hy3", "12tp.csv", "hop1", "real"}));
    EXPECT_EQ(files("real"), (QStringList{"12.hy3"}));
}

// A disk with room for the first files only (a file-size limit, as on a
// nearly full disk): the group stops at the file that does not fit and no
// file is changed.
TEST_F(SafeFileGroupTest, AFileThatDoesNotFitChangesNoFile)
{
    putOldRoute();
    SafeFileGroup group = newRoute();
    group.add(at("big.csv"), QByteArray(64 * 1024, 'b'));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{16 * 1024, saved.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const SafeFileGroup::Outcome failed = group.commit();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failed.state, SafeFileGroup::Outcome::State::Unchanged);
    EXPECT_EQ(failed.path, at("big.csv"));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->code, SystemError::DiskFull);
    expectOldRoute();
}

// Files of a save that died before its journal was written are its alone
// and replaced nothing: the next recovery (or save) of the folder removes
// them and says so, and leaves what only looks alike. Of an earlier
// version's pair, the temporary goes; its copies, one of which may be the
// last of an old file, are kept and named.
TEST_F(SafeFileGroupTest, LeftoversWithoutAJournalAreRemovedAndReported)
{
    putOldRoute();
    for (const char *name : {".12.hy3.ab12cd.new", ".12tp.csv.ab12cd.old", ".482group-ab12cd.journal",
                             ".12tp.csv.new.AbC123"})
        put(at(name), "");
    put(at(".12.hy3.old"), "old fares, maybe the last copy");
    put(at("12.hy3.zz99yy.new"), "not hidden: not ours");
    put(at(".notes.new"), "no notes beside it: not ours");
    const SafeFileGroup::Recovery recovery = SafeFileGroup::recover(m_folder.path());
    const std::string said = recovery.messages.join('\n').toStdString();
    EXPECT_EQ(recovery.outcome, SafeFileGroup::Recovery::Outcome::NothingToDo);
    ASSERT_EQ(recovery.messages.size(), 3) << said;
    EXPECT_TRUE(recovery.messages[0].contains(".482group-ab12cd.journal")) << said;
    EXPECT_TRUE(recovery.messages[1].startsWith("removed 3 file(s)")) << said;
    EXPECT_TRUE(recovery.messages[2].startsWith("kept .12.hy3.old in ")) << said;
    EXPECT_EQ(files(), (QStringList{".12.hy3.old", ".notes.new", "12.hy3", "12.hy3.zz99yy.new", "12tp.csv", "12tt.csv"}));
}

// A journal reaches only the folders that hold a copy of it, as a commit
// leaves them: one unpacked into a route folder by hand, naming a file
// elsewhere with a new file ready beside it, is refused and changes nothing.
TEST_F(SafeFileGroupTest, AJournalPutInAFolderCannotReachFilesElsewhere)
{
    QDir folder(m_folder.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("routes")));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("home")));
    const QByteArray routes = QFile::encodeName(QFileInfo(at("routes")).canonicalFilePath());
    const QByteArray home = QFile::encodeName(QFileInfo(at("home")).canonicalFilePath());
    put(at("home/.profile"), "mine");
    put(at("home/..profile.ab12cd.new"), "theirs");
    put(at("home/..profile.ab12cd.old"), "mine");
    const QStringList homeBefore = files("home");
    const struct { const char *name; QList<QByteArray> folders; QByteArray staged; } cases[] = {
        {"a target in a folder without a copy", {routes, home}, home + "/..profile.ab12cd.new"},
        {"a new file not beside its target", {routes, home}, routes + "/..profile.ab12cd.new"},
        {"a journal that leaves out its own folder", {home}, home + "/..profile.ab12cd.new"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FileGroupJournal journal;
        journal.folders = c.folders;
        journal.entries << FileGroupJournal::Entry{home + "/.profile", c.staged, home + "/..profile.ab12cd.old",
                                                   FileGroupJournal::digestOf("theirs"),
                                                   FileGroupJournal::digestOf("mine")};
        put(at("routes/.482group-ab12cd.journal"), journal.encode());
        const SafeFileGroup::Recovery recovery = SafeFileGroup::recover(at("routes"));
        EXPECT_EQ(recovery.outcome, SafeFileGroup::Recovery::Outcome::Failed);
        EXPECT_EQ(contents(at("home/.profile")), "mine");
        EXPECT_EQ(files("home"), homeBefore);
        EXPECT_EQ(files("routes"), QStringList{".482group-ab12cd.journal"}) << "kept for whoever looks";
    }
}

} // namespace
