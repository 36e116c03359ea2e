/*
 * Exercises where the settings file is looked for, saved and moved from, and how it is read and
 * written, mostly on real files in temporary folders. The location tests pass in the folders and a
 * writable flag instead of asking the system, and set file ages to decide which copy wins. The
 * file tests round-trip a record and give the reader awkward input: no file, a folder, a FIFO, a
 * device, a file without permissions and one far too long. FIFOs and the child process that gives
 * up root need POSIX calls.
 */
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SettingsLocation, AlwaysInTheFolderOfOurs)
{
    // In order: the program's folder, the base name, whether that folder can be written, the
    // configuration folder and the older configuration folder. The result is built from the
    // configuration folder and the name, so flipping the flag below changes nothing.
    SettingsLocation::Facts facts{"/opt/bus/482", "482", true, "/home/u/.config/lumica482", "/home/u/.config/482"};
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/home/u/.config/lumica482/482.in4"));
    facts.exeFolderWritable = false;
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/home/u/.config/lumica482/482.in4"));
    // The slash at the end of the configuration folder must not be doubled in the result.
    facts = {"/tmp/x/", "lumica", true, "/tmp/c/", {}};
    EXPECT_EQ(SettingsLocation::filePathFor(facts), QStringLiteral("/tmp/c/lumica.in4"));
}

// A program whose folder cannot be written saves into the configuration
// folder, but a file beside it (carried on a read-only medium, left by a
// shared install) is read unless the configuration folder holds a later copy.
TEST(SettingsLocation, AFileBesideAReadOnlyProgramIsReadUnlessALaterCopyIsSaved)
{
    QTemporaryDir root;
    const QString exe = root.filePath(QStringLiteral("program"));
    const QString config = root.filePath(QStringLiteral("config"));
    const QString beside = exe + QStringLiteral("/482.in4");
    const QString saved = config + QStringLiteral("/482.in4");
    ASSERT_TRUE(QDir().mkpath(exe) && QDir().mkpath(config));
    // An ASSERT inside a lambda leaves just the lambda, so the test itself goes on after a failed
    // put.
    auto put = [](const QString &path, qint64 secondsAgo) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // The byte has to reach the file before its time is set. Left in the buffer, it would go
        // out at close and move the modification time to now.
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    // Ages are in seconds, so the smaller one belongs to the later file, and -1 means the file is
    // not created. With 10 beside the program and 100 in the configuration folder, the one beside
    // is read.
    const struct { const char *name; qint64 besideAge; qint64 savedAge; bool writable; QString read; } cases[] = {
        {"only beside the program", 100, -1, false, beside},
        {"only in the configuration folder", -1, 100, false, saved},
        {"neither: where it will be saved", -1, -1, false, saved},
        {"a later copy saved", 100, 10, false, saved},
        {"the one beside is later", 10, 100, false, beside},
        {"a writable program folder: the saved copy", 100, 10, true, saved},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both are removed first, since a file left by the case before would take part in this
        // one.
        QFile::remove(beside);
        QFile::remove(saved);
        if (c.besideAge >= 0)
            put(beside, c.besideAge);
        if (c.savedAge >= 0)
            put(saved, c.savedAge);
        const SettingsLocation::Facts facts{exe, "482", c.writable, config, {}};
        EXPECT_EQ(SettingsLocation::readPathFor(facts), c.read);
        EXPECT_EQ(SettingsLocation::filePathFor(facts), saved) << "saves go to the folder of ours";
    }
    QFile::remove(beside);
    ASSERT_EQ(mkfifo(QFile::encodeName(beside).constData(), 0600), 0);
    const SettingsLocation::Facts facts{exe, "482", false, config, {}};
    // The last case left a saved copy ten seconds old, and the FIFO is newer. By time alone it
    // would win, so its type is what rules it out.
    EXPECT_EQ(SettingsLocation::readPathFor(facts), saved) << "only a regular file beside it counts";
}

// Older versions kept the file beside a writable program or in
// ~/.config/<program>/: the start moves it into the folder of ours, once and
// byte for byte, and never over a file already there.
TEST(SettingsLocation, AnOlderCopyIsMovedInOnce)
{
    QTemporaryDir root;
    const QString exe = root.filePath(QStringLiteral("program"));
    const QString config = root.filePath(QStringLiteral("lumica482"));
    const QString legacy = root.filePath(QStringLiteral("482"));
    const QString beside = exe + QStringLiteral("/482.in4");
    const QString old = legacy + QStringLiteral("/482.in4");
    const QString saved = config + QStringLiteral("/482.in4");
    // The lengths are given because the data holds zero bytes, where a C string would end. The
    // literal is split because a hex escape takes in the hex digits after it, here the b of
    // beside. The zero, FF and CR LF bytes expose a copy made as text.
    const QByteArray besideBytes("\x06\x00" "beside" "\x00\xff", 10);
    const QByteArray oldBytes("\x03\x00" "old\r\n", 7);
    const QByteArray savedBytes("saved");
    auto put = [](const QString &path, const QByteArray &bytes, qint64 secondsAgo) {
        // Folders are made just for the files put there. The configuration folder is therefore not
        // created by the test before the second case, where moveOlderCopy has to provide it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    auto contents = [](const QString &path) {
        QFile file(path);
        // The marker keeps an absent file apart from an empty one. Opening a FIFO for reading
        // waits for a writer, so this must not be called on the one made below.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    const struct {
        const char *name;
        // -1 again means no file. Of two older copies the later is moved, so its source disappears
        // and the other remains. A file already in the new folder wins even when it is older, as
        // with ages 10, 10 and 100.
        qint64 besideAge, oldAge, savedAge;
        bool writable;
        QByteArray movedIn;   // what the folder of ours then holds
        bool besideStays, oldStays;
    } cases[] = {
        {"nothing anywhere: nothing to move", -1, -1, -1, true, "(none)", false, false},
        {"beside a writable program", 10, -1, -1, true, besideBytes, false, false},
        {"in the older configuration folder", -1, 10, -1, true, oldBytes, false, false},
        {"both: the later one, the other stays", 100, 10, -1, true, oldBytes, true, false},
        {"both, the one beside later", 10, 100, -1, true, besideBytes, false, true},
        {"the folder of ours has one: nothing moves", 10, 10, 100, true, savedBytes, true, true},
        {"beside a read-only program: read there, not moved", 10, -1, -1, false, "(none)", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &path : {beside, old, saved})
            QFile::remove(path);
        if (c.besideAge >= 0)
            put(beside, besideBytes, c.besideAge);
        if (c.oldAge >= 0)
            put(old, oldBytes, c.oldAge);
        if (c.savedAge >= 0)
            put(saved, savedBytes, c.savedAge);
        const SettingsLocation::Facts facts{exe, "482", c.writable, config, legacy};
        // Having nothing to move counts as success too.
        EXPECT_TRUE(SettingsLocation::moveOlderCopy(facts));
        EXPECT_EQ(contents(saved), c.movedIn);
        EXPECT_EQ(QFile::exists(beside), c.besideStays);
        EXPECT_EQ(QFile::exists(old), c.oldStays);
        // A second start moves nothing more.
        EXPECT_TRUE(SettingsLocation::olderCopyFor(facts).isEmpty());
        // The read-only case leaves its file where it was, so that file has to remain the one read
        // as long as no saved copy exists.
        if (!c.writable)
            EXPECT_EQ(SettingsLocation::readPathFor(facts), beside);
    }

    // Anything already at the new name is the user's: a FIFO there is not replaced.
    for (const QString &path : {beside, old, saved})
        QFile::remove(path);
    // With the new name occupied, the older copy is not even offered for moving, and it keeps its
    // bytes.
    put(old, oldBytes, 10);
    ASSERT_EQ(mkfifo(QFile::encodeName(saved).constData(), 0600), 0);
    const SettingsLocation::Facts facts{exe, "482", true, config, legacy};
    EXPECT_TRUE(SettingsLocation::olderCopyFor(facts).isEmpty());
    EXPECT_TRUE(SettingsLocation::moveOlderCopy(facts));
    EXPECT_EQ(contents(old), oldBytes);
}

// GoogleTest builds a new fixture object for each test, so each starts with its own empty folder,
// which is removed together with the object.
class SettingsFileTest : public testing::Test
{
protected:
    QString path(const char *name = "482.in4") const { return m_folder.filePath(QLatin1String(name)); }
    QTemporaryDir m_folder;
};

TEST_F(SettingsFileTest, AMissingFileIsNoFailure)
{
    EXPECT_EQ(SettingsFile::read(path()).outcome, SettingsFile::ReadOutcome::Missing);
    // An empty path counts as missing as well, not as a failure.
    EXPECT_EQ(SettingsFile::read(QString()).outcome, SettingsFile::ReadOutcome::Missing);
}

TEST_F(SettingsFileTest, WhatIsWrittenReadsBack)
{
    SettingsRecord record;
    record[Option::FareFolder].text = QStringLiteral("/home/bus/運賃");
    record.ctrl.scrollSpeed = 300;
    record.degits[4] = DegitRecord{1, 2, 3};
    const QString nested = m_folder.filePath(QStringLiteral("config/482/482.in4"));
    // The folders config and config/482 do not exist yet, so write has to create them. Its result
    // is true in a condition when writing failed, hence ASSERT_FALSE.
    ASSERT_FALSE(SettingsFile::write(nested, SettingsCodec::encode(record).bytes, SafeFileWriter()));
    const SettingsFile::ReadResult read = SettingsFile::read(nested);
    ASSERT_EQ(read.outcome, SettingsFile::ReadOutcome::Read);
    EXPECT_EQ(read.decoded.record, record);
    EXPECT_TRUE(read.decoded.complete);
}

// Something of that name that is no regular file is refused without reading
// it: a FIFO would block, /dev/zero never ends, a folder has no bytes.
TEST_F(SettingsFileTest, SomethingThatIsNoRegularFileIsRefused)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.in4")));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.in4")).constData(), 0600), 0);
    // This one is a symbolic link, so what counts is the device it leads to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.in4")));
    for (const char *name : {"folder.in4", "fifo.in4", "zero.in4"}) {
        SCOPED_TRACE(name);
        const SettingsFile::ReadResult read = SettingsFile::read(path(name));
        // Failed, not Missing, lets a caller tell that something occupies the name. The failure is
        // asserted next because the line after it dereferences it.
        EXPECT_EQ(read.outcome, SettingsFile::ReadOutcome::Failed);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->code, SystemError::FileAccess);
    }
}

// A file there but not to be read is an access error, never "cannot be
// written". Root reads anything, so the read runs as nobody in a child.
TEST_F(SettingsFileTest, AFileThatMayNotBeReadIsAnAccessError)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SettingsCodec::encode(SettingsRecord{}).bytes);
    file.close();
    // With no permission bits even the owner is refused, so the test also holds when it does not
    // run as root.
    ASSERT_TRUE(file.setPermissions({}));
    // QTemporaryDir makes its folder for the owner alone. Others must be able to enter it here, or
    // the child would be stopped at the folder and not at the file.
    ASSERT_TRUE(QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                           | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, as a process that has given up root may no longer change it. Exit
        // status 1 says that root could not be dropped, and 2 below that the read reported no
        // failure.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        const SettingsFile::ReadResult read = SettingsFile::read(path());
        // _exit ends the child on the spot. Returning would run the fixture's destructor on the
        // folder the parent still uses and carry on with the remaining tests in a second process.
        _exit(read.failure ? int(read.failure->code) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), int(SystemError::FileAccess));
}

TEST_F(SettingsFileTest, OnlyTheLayoutIsReadOfALongFile)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A default record has empty texts and so takes 598 bytes. The megabyte after it is neither an
    // error nor counted as consumed.
    file.write(SettingsCodec::encode(SettingsRecord{}).bytes + QByteArray(1 << 20, 'x'));
    file.close();
    const SettingsFile::ReadResult read = SettingsFile::read(path());
    EXPECT_EQ(read.outcome, SettingsFile::ReadOutcome::Read);
    EXPECT_EQ(read.decoded.consumed, 598);
}

} // namespace
