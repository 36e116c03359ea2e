#include "platform/SafeFileGroup.h"

#include "platform/FileGroupJournal.h"
#include "platform/LinkTarget.h"
#include "platform/SaveSteps.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char JournalPrefix[] = ".482group-";
constexpr char JournalSuffix[] = ".journal";
constexpr int IdLetters = 6;
// A commit holds a folder for milliseconds; a lock held longer is a hung
// program, which must not hang this one too.
constexpr int LockTries = 300;
constexpr int LockPauseMs = 10;
constexpr qint64 WriteChunk = 1 << 20;

// One file of a group: where it goes, where its new bytes wait and where its
// old bytes are kept meanwhile (none when there was no old file).
struct Member : FileGroupJournal::Entry
{
    QString shown; // the name as the caller gave it (a commit's own)
    unsigned mode = 0;
};

struct Journal
{
    QByteArray id;
    QList<QByteArray> folders; // a copy of the journal is in each
    QList<Member> members;
    // The folders where a copy was found: only their files are touched, so
    // a journal put in a folder by hand (an unpacked archive, say) cannot
    // reach files elsewhere.
    QList<QByteArray> holding;

    bool holds(const QByteArray &path) const { return holding.contains(LinkTarget::folderOf(path)); }
};

QString shownPath(const QByteArray &path)
{
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

QString shownName(const QByteArray &path)
{
    return QFile::decodeName(LinkTarget::nameOf(path));
}

QByteArray journalIn(const QByteArray &folder, const QByteArray &id)
{
    return folder + '/' + JournalPrefix + id + JournalSuffix;
}

QByteArray besideTarget(const QByteArray &target, const QByteArray &id, const char *kind)
{
    return LinkTarget::folderOf(target) + "/." + LinkTarget::nameOf(target) + '.' + id + '.' + kind;
}

QByteArray newId()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray id(IdLetters, 'a');
    for (char &c : id)
        c = letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return id;
}

// Writes a file that must not exist yet, whole and synced; 0 or the errno of
// the call that failed. A failed file is removed.
int writeNewFile(const QByteArray &path, const QByteArray &bytes, unsigned mode)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::fchmod(fd, mode);
    int failure = 0;
    for (qint64 at = 0; at < bytes.size() && failure == 0;) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(std::min(WriteChunk, bytes.size() - at)));
        if (n > 0)
            at += n;
        else if (n == 0)
            failure = EIO;
        else if (errno != EINTR)
            failure = errno;
    }
    // A file system may report a lost write only when the data reach the
    // disk, or even only at the close.
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure != 0)
        ::unlink(path.constData());
    return failure;
}

enum class Read { Missing, Read, Unreadable };

Read readWhole(const QByteArray &path, QByteArray &bytes)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    if (!S_ISREG(info.st_mode))
        return Read::Unreadable;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return Read::Unreadable;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? Read::Read : Read::Unreadable;
}

// The digest of a file, "-" for none, empty when it cannot be read.
QByteArray digestOfFile(const QByteArray &path)
{
    QByteArray bytes;
    switch (readWhole(path, bytes)) {
    case Read::Missing: return QByteArrayLiteral("-");
    case Read::Read: return FileGroupJournal::digestOf(bytes);
    case Read::Unreadable: break;
    }
    return {};
}

// The old file's second name: a hard link, or a copy on a disk without links.
int keepOld(const Member &member, const QByteArray &oldBytes)
{
    if (::link(member.target.constData(), member.kept.constData()) == 0)
        return 0;
    const int error = errno;
    if (error != EPERM && error != EMLINK && error != ENOTSUP && error != EOPNOTSUPP && error != EXDEV)
        return error;
    return writeNewFile(member.kept, oldBytes, member.mode);
}

// One name for each folder, so that two spellings of it are one folder.
QByteArray canonicalFolder(const QByteArray &folder)
{
    char real[PATH_MAX];
    return ::realpath(folder.constData(), real) ? QByteArray(real) : folder;
}

QByteArray absolute(const QString &path)
{
    return QFile::encodeName(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path);
}

void syncFolders(const Journal &journal)
{
    for (const QByteArray &folder : journal.folders)
        SaveSteps::syncFolder(folder);
}

// The folders a group or a recovery works in, each held by a lock on the
// folder itself, in one process at a time.
class FolderLocks
{
public:
    FolderLocks() = default;
    FolderLocks(const FolderLocks &) = delete;
    FolderLocks &operator=(const FolderLocks &) = delete;
    ~FolderLocks()
    {
        for (const auto &[folder, fd] : m_held)
            ::close(fd);
    }

    // 0, or the errno of a folder that cannot be opened (EWOULDBLOCK: held
    // by another save all the while).
    int take(const QByteArray &folder)
    {
        const QByteArray key = canonicalFolder(folder);
        if (m_held.count(key) != 0)
            return 0;
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        for (int attempt = 0; attempt < LockTries; ++attempt) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_held[key] = fd;
                return 0;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            QThread::msleep(LockPauseMs);
        }
        ::close(fd);
        return EWOULDBLOCK;
    }

private:
    std::map<QByteArray, int> m_held;
};

QByteArray journalText(const Journal &journal)
{
    FileGroupJournal text;
    text.folders = journal.folders;
    for (const Member &m : journal.members)
        text.entries << m;
    return text.encode();
}

using Parsed = FileGroupJournal::Parsed;

Parsed parseJournal(const QByteArray &text, Journal &journal)
{
    FileGroupJournal read;
    const Parsed parsed = FileGroupJournal::parse(text, read);
    journal.folders = read.folders;
    // A recovery names each file by its target: no caller's spelling is left.
    for (const FileGroupJournal::Entry &entry : read.entries) {
        Member m;
        static_cast<FileGroupJournal::Entry &>(m) = entry;
        journal.members << m;
    }
    return parsed;
}

// ---- what a journal's files are now, and what can be done with them

enum class Content { Old, New, Other };

struct Judgement
{
    QList<Content> contents;
    bool canFinish = true;
    bool canUndo = true;
    QString problem; // why neither can be done
};

Content contentOf(const Member &m)
{
    const QByteArray now = digestOfFile(m.target);
    const QByteArray old = m.oldDigest.isEmpty() ? QByteArrayLiteral("-") : m.oldDigest;
    if (now == m.newDigest)
        return Content::New;
    return now == old ? Content::Old : Content::Other;
}

Judgement judge(const Journal &journal)
{
    Judgement j;
    for (const Member &m : journal.members) {
        const Content content = contentOf(m);
        j.contents << content;
        if (content == Content::Other) {
            j.canFinish = j.canUndo = false;
            j.problem = shownPath(m.target) + QStringLiteral(" is neither its old nor its new self (changed since?)");
            continue;
        }
        if (content != Content::New && digestOfFile(m.staged) != m.newDigest)
            j.canFinish = false;
        if (content != Content::Old && !m.oldDigest.isEmpty() && digestOfFile(m.kept) != m.oldDigest)
            j.canUndo = false;
    }
    if (!j.canFinish && !j.canUndo && j.problem.isEmpty())
        j.problem = QStringLiteral("a new file and an old copy are both missing");
    return j;
}

QString namesOf(const Journal &journal)
{
    QStringList names;
    for (const Member &m : journal.members)
        names << shownName(m.target);
    return names.join(QStringLiteral(", "));
}

QString namesIn(const Journal &journal, const Judgement &j, Content wanted)
{
    QStringList names;
    for (qsizetype i = 0; i < journal.members.size(); ++i) {
        if (j.contents[i] == wanted)
            names << shownName(journal.members[i].target);
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

// Removes the journal's copies (the group is decided from then on), then
// the files it named that are left. 0 or the errno of a journal that stays.
int dropJournal(const Journal &journal)
{
    syncFolders(journal);
    int failure = 0;
    for (const QByteArray &folder : journal.holding) {
        if (::unlink(journalIn(folder, journal.id).constData()) != 0 && errno != ENOENT && failure == 0)
            failure = errno;
    }
    syncFolders(journal);
    if (failure != 0)
        return failure;
    // leftovers of a decided group: a failure here leaves unjournalled
    // files, which the next recovery removes
    for (const Member &m : journal.members) {
        if (!journal.holds(m.target))
            continue;
        ::unlink(m.staged.constData());
        if (!m.kept.isEmpty())
            ::unlink(m.kept.constData());
    }
    syncFolders(journal);
    return 0;
}

struct Step
{
    int error = 0;
    QByteArray path;
};

// Puts every file of the group in its new state.
Step finish(const Journal &journal, const Judgement &j)
{
    for (qsizetype i = 0; i < journal.members.size(); ++i) {
        const Member &m = journal.members[i];
        if (j.contents[i] == Content::New)
            continue;
        if (!journal.holds(m.target))
            return {EPERM, m.target};
        if (::rename(m.staged.constData(), m.target.constData()) != 0)
            return {errno, m.target};
    }
    return {dropJournal(journal), journalIn(journal.folders.first(), journal.id)};
}

// Puts every file of the group back as it was, the last first.
Step undo(const Journal &journal, const Judgement &j)
{
    for (qsizetype i = journal.members.size() - 1; i >= 0; --i) {
        const Member &m = journal.members[i];
        if (j.contents[i] == Content::Old)
            continue;
        if (!journal.holds(m.target))
            return {EPERM, m.target};
        const bool back = m.oldDigest.isEmpty() ? ::unlink(m.target.constData()) == 0
                                                : ::rename(m.kept.constData(), m.target.constData()) == 0;
        if (!back)
            return {errno, m.target};
    }
    return {dropJournal(journal), journalIn(journal.folders.first(), journal.id)};
}

QString failureText(const Step &step)
{
    return shownPath(step.path) + QStringLiteral(": ") + SystemError::ofErrno(step.error).description();
}

// ---- recovery of one folder, its lock held

bool isJournalName(const QByteArray &name, QByteArray &id)
{
    const qsizetype prefix = qsizetype(sizeof JournalPrefix - 1);
    const qsizetype suffix = qsizetype(sizeof JournalSuffix - 1);
    if (name.size() != prefix + IdLetters + suffix || !name.startsWith(JournalPrefix) || !name.endsWith(JournalSuffix))
        return false;
    id = name.mid(prefix, IdLetters);
    return true;
}

// ".NAME.ID.new" or ".NAME.ID.old": the id, when it is one.
bool isGroupFileName(const QByteArray &name, QByteArray &id)
{
    if (!name.startsWith('.') || !(name.endsWith(".new") || name.endsWith(".old")))
        return false;
    const qsizetype dot = name.size() - 4 - IdLetters - 1;
    if (dot < 2 || name[dot] != '.')
        return false;
    id = name.mid(dot + 1, IdLetters);
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

QList<QByteArray> entriesOf(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

using Recovery = SafeFileGroup::Recovery;

void note(Recovery &recovery, Recovery::Outcome outcome, const QString &message)
{
    recovery.outcome = std::max(recovery.outcome, outcome);
    recovery.messages << message;
}

// The journal a commit writes: kept in the folder it was found in, its new
// files and old copies under their own names beside their targets, every
// target in one of its folders.
bool isOwnJournal(const Journal &journal, const QByteArray &folder)
{
    if (!journal.folders.contains(folder))
        return false;
    for (const Member &m : journal.members) {
        if (m.staged != besideTarget(m.target, journal.id, "new")
            || (!m.kept.isEmpty() && m.kept != besideTarget(m.target, journal.id, "old"))
            || !journal.folders.contains(LinkTarget::folderOf(m.target)))
            return false;
    }
    return true;
}

void recoverJournal(const QByteArray &folder, const QByteArray &id, FolderLocks &locks, Recovery &recovery)
{
    const QByteArray path = journalIn(folder, id);
    const QString where = shownPath(folder);
    QByteArray text;
    if (readWhole(path, text) == Read::Missing)
        return; // decided by the recovery of another of its folders
    Journal journal;
    journal.id = id;
    const Parsed parsed = parseJournal(text, journal);
    if (parsed == Parsed::Torn) {
        // its files are removed with the leftovers
        if (::unlink(path.constData()) == 0)
            note(recovery, Recovery::Outcome::NothingToDo,
                 QStringLiteral("removed %1, the journal of a save cut short before it replaced anything")
                     .arg(shownPath(path)));
        return;
    }
    if (parsed == Parsed::Malformed) {
        note(recovery, Recovery::Outcome::Failed,
             QStringLiteral("%1 is no journal this program can read: it and the files beside it are kept")
                 .arg(shownPath(path)));
        return;
    }
    if (!isOwnJournal(journal, folder)) {
        note(recovery, Recovery::Outcome::Failed,
             QStringLiteral("%1 names files that no save of this program puts there: it and the files beside it "
                            "are kept")
                 .arg(shownPath(path)));
        return;
    }
    for (const QByteArray &other : journal.folders) {
        QByteArray copy;
        if (readWhole(journalIn(other, id), copy) == Read::Read && copy == text)
            journal.holding << other;
    }
    for (const QByteArray &other : journal.folders) {
        if (locks.take(other) != 0) {
            note(recovery, Recovery::Outcome::Failed,
                 QStringLiteral("a save cut short in %1 is left as it is: %2 is in use by another save")
                     .arg(where, shownPath(other)));
            return;
        }
    }
    const Judgement j = judge(journal);
    const bool finishing = j.canFinish;
    if (!j.canFinish && !j.canUndo) {
        note(recovery, Recovery::Outcome::Failed,
             QStringLiteral("a save cut short in %1 can be neither finished nor undone (%2): its journal %3 and "
                            "the copies beside %4 are kept")
                 .arg(where, j.problem, shownPath(path), namesOf(journal)));
        return;
    }
    const Step step = finishing ? finish(journal, j) : undo(journal, j);
    if (step.error != 0) {
        note(recovery, Recovery::Outcome::Failed,
             QStringLiteral("a save cut short in %1 could not be %2 (%3): its journal %4 and every copy are kept")
                 .arg(where, finishing ? QStringLiteral("finished") : QStringLiteral("undone"), failureText(step),
                      shownPath(path)));
        return;
    }
    if (finishing)
        note(recovery, Recovery::Outcome::Finished,
             QStringLiteral("finished a save that was cut short in %1: %2 are all new").arg(where, namesOf(journal)));
    else
        note(recovery, Recovery::Outcome::Undone,
             QStringLiteral("undid a save that was cut short in %1: %2 are all as they were")
                 .arg(where, namesOf(journal)));
}

// The two files an earlier version of this program left beside a pair of
// files it had not finished (".NAME.new", ".NAME.old"), and the temporary of
// the first (".NAME.new.XXXXXX").
enum class EarlierLeftover { None, Copy, Temporary };

EarlierLeftover earlierLeftover(const QByteArray &name, const QList<QByteArray> &names)
{
    if (!name.startsWith('.'))
        return EarlierLeftover::None;
    if (name.endsWith(".new") || name.endsWith(".old"))
        return names.contains(name.mid(1, name.size() - 5)) ? EarlierLeftover::Copy : EarlierLeftover::None;
    const qsizetype dot = name.size() - IdLetters - 1;
    if (dot < 5 || name.mid(dot - 4, 5) != ".new.")
        return EarlierLeftover::None;
    const QByteArray letters = name.mid(dot + 1);
    const bool random = std::all_of(letters.begin(), letters.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    return random ? EarlierLeftover::Temporary : EarlierLeftover::None;
}

// Files of a group whose journal is not here: its writer died before the
// journal was whole, so before it replaced anything, or after its group
// was decided. An earlier version's copies are kept, since one may be the
// last copy of an old file, and said so.
void removeLeftovers(const QByteArray &folder, Recovery &recovery)
{
    const QList<QByteArray> names = entriesOf(folder);
    int removed = 0;
    QStringList kept;
    for (const QByteArray &name : names) {
        const QByteArray path = folder + '/' + name;
        QByteArray id;
        if (isGroupFileName(name, id)) {
            if (!names.contains(QByteArray(JournalPrefix) + id + JournalSuffix) && SaveSteps::isUnheldFileOfOurs(path)
                && ::unlink(path.constData()) == 0)
                ++removed;
            continue;
        }
        switch (earlierLeftover(name, names)) {
        case EarlierLeftover::None: break;
        case EarlierLeftover::Copy: kept << QFile::decodeName(name); break;
        case EarlierLeftover::Temporary:
            removed += SaveSteps::isUnheldFileOfOurs(path) && ::unlink(path.constData()) == 0;
            break;
        }
    }
    if (removed > 0)
        note(recovery, Recovery::Outcome::NothingToDo,
             QStringLiteral("removed %1 file(s) left in %2 by a save that ended before it replaced anything")
                 .arg(removed)
                 .arg(shownPath(folder)));
    if (!kept.isEmpty())
        note(recovery, Recovery::Outcome::NothingToDo,
             QStringLiteral("kept %1 in %2: left by an earlier version's save, each may be the only copy of the "
                            "file it is named after; remove it by hand once that file is as it should be")
                 .arg(kept.join(QStringLiteral(", ")), shownPath(folder)));
}

Recovery recoverHeld(const QByteArray &folder, FolderLocks &locks)
{
    Recovery recovery;
    for (const QByteArray &name : entriesOf(folder)) {
        QByteArray id;
        if (isJournalName(name, id))
            recoverJournal(folder, id, locks, recovery);
    }
    removeLeftovers(folder, recovery);
    return recovery;
}

QByteArray encodedFolder(const QString &folder)
{
    QByteArray path = absolute(folder);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path.isEmpty() ? QByteArrayLiteral(".") : path;
}

} // namespace

void SafeFileGroup::add(const QString &target, const QByteArray &bytes)
{
    m_files.append(File{target, bytes});
}

SafeFileGroup::Recovery SafeFileGroup::recover(const QString &folder)
{
    const QByteArray path = canonicalFolder(encodedFolder(folder));
    FolderLocks locks;
    if (const int error = locks.take(path)) {
        Recovery busy;
        // a folder that is not there holds no journal
        if (error == EWOULDBLOCK)
            note(busy, Recovery::Outcome::Failed,
                 QStringLiteral("%1 is in use by another save: not checked for a save cut short").arg(folder));
        return busy;
    }
    return recoverHeld(path, locks);
}

SafeFileGroup::Recovery SafeFileGroup::recoverBeside(const QString &file)
{
    return recover(QFile::decodeName(LinkTarget::folderOf(QFile::encodeName(file))));
}

namespace {

using Outcome = SafeFileGroup::Outcome;

Outcome unchanged(Outcome outcome, const QString &path, SystemError error, const QString &why = {})
{
    outcome.state = Outcome::State::Unchanged;
    outcome.path = path;
    outcome.error = error;
    outcome.message = path + QStringLiteral(": ") + (why.isEmpty() ? error.description() : why)
                      + QStringLiteral(" (no file was changed)");
    return outcome;
}

void removeStaged(const QList<Member> &members)
{
    for (const Member &m : members) {
        ::unlink(m.staged.constData());
        if (!m.kept.isEmpty())
            ::unlink(m.kept.constData());
    }
}

} // namespace

SafeFileGroup::Outcome SafeFileGroup::commit() const
{
    Outcome outcome;
    Journal journal;
    journal.id = newId();
    QList<QByteArray> oldBytes;
    QStringList folderOf; // the file named first in each folder, for messages
    for (const File &file : m_files) {
        LinkTarget target;
        if (const std::optional<SystemError> refused = LinkTarget::resolve(QFile::decodeName(absolute(file.target)), target))
            return unchanged(outcome, file.target, *refused);
        target.path = canonicalFolder(LinkTarget::folderOf(target.path)) + '/' + LinkTarget::nameOf(target.path);
        for (const Member &other : journal.members) {
            if (other.target == target.path)
                return unchanged(outcome, file.target, SystemError{SystemError::FileAccess},
                                 QStringLiteral("names the same file as %1").arg(other.shown));
        }
        Member m;
        m.shown = file.target;
        m.target = target.path;
        m.staged = besideTarget(target.path, journal.id, "new");
        m.kept = target.exists ? besideTarget(target.path, journal.id, "old") : QByteArray();
        m.newDigest = FileGroupJournal::digestOf(file.bytes);
        m.mode = target.mode;
        QByteArray old;
        if (target.exists && readWhole(target.path, old) != Read::Read)
            return unchanged(outcome, file.target, SystemError{SystemError::FileAccess},
                             QStringLiteral("the old file cannot be read to keep a copy"));
        m.oldDigest = target.exists ? FileGroupJournal::digestOf(old) : QByteArray();
        oldBytes << old;
        journal.members << m;
        for (const QByteArray &folder :
             {canonicalFolder(LinkTarget::folderOf(absolute(file.target))), LinkTarget::folderOf(target.path)}) {
            if (!journal.folders.contains(folder)) {
                journal.folders << folder;
                folderOf << file.target;
            }
        }
    }
    if (journal.members.isEmpty()) {
        outcome.state = Outcome::State::Written;
        return outcome;
    }

    FolderLocks locks;
    for (qsizetype k = 0; k < journal.folders.size(); ++k) {
        const QByteArray &folder = journal.folders[k];
        if (const int error = locks.take(folder))
            return error == EWOULDBLOCK ? unchanged(outcome, folderOf[k], SystemError{SystemError::FileAccess},
                                                    QStringLiteral("its folder is in use by another save"))
                                        : unchanged(outcome, folderOf[k], SystemError::ofErrno(error));
        const Recovery earlier = recoverHeld(folder, locks);
        outcome.recovered << earlier.messages;
        if (earlier.failed())
            return unchanged(outcome, folderOf[k], SystemError{SystemError::FileAccess},
                             QStringLiteral("its folder holds a save cut short that could not be finished or undone"));
    }

    // 2. the new files and the old copies, beside their targets
    for (qsizetype i = 0; i < journal.members.size(); ++i) {
        const Member &m = journal.members[i];
        if (const int error = writeNewFile(m.staged, m_files[i].bytes, m.mode)) {
            removeStaged(journal.members.mid(0, i));
            return unchanged(outcome, m.shown, SystemError::ofErrno(error));
        }
    }
    for (qsizetype i = 0; i < journal.members.size(); ++i) {
        const Member &m = journal.members[i];
        if (m.kept.isEmpty())
            continue;
        if (const int error = keepOld(m, oldBytes[i])) {
            removeStaged(journal.members);
            const SystemError cause = SystemError::ofErrno(error);
            return unchanged(outcome, m.shown, cause,
                             QStringLiteral("no copy of the old file could be kept: ") + cause.description());
        }
    }

    // 3. the journal; from here on a failure is undone through it
    journal.holding = journal.folders;
    const QByteArray text = journalText(journal);
    std::optional<Step> failed;
    for (const QByteArray &folder : journal.folders) {
        if (const int error = writeNewFile(journalIn(folder, journal.id), text, 0600)) {
            failed = Step{error, journalIn(folder, journal.id)};
            break;
        }
    }
    if (!failed)
        syncFolders(journal);

    // 4. the renames
    for (qsizetype i = 0; !failed && i < journal.members.size(); ++i) {
        const Member &m = journal.members[i];
        if (::rename(m.staged.constData(), m.target.constData()) != 0)
            failed = Step{errno, QFile::encodeName(m.shown)};
    }

    if (!failed) {
        // 5. decided: every target is new
        outcome.state = Outcome::State::Written;
        if (const int error = dropJournal(journal))
            outcome.message = QStringLiteral("%1 could not be removed (%2): the next recovery tidies it")
                                  .arg(shownPath(journalIn(journal.folders.first(), journal.id)),
                                       SystemError::ofErrno(error).description());
        return outcome;
    }

    const SystemError cause = SystemError::ofErrno(failed->error);
    outcome.path = QFile::decodeName(failed->path);
    outcome.error = cause;
    const Judgement now = judge(journal);
    const Step back = undo(journal, now);
    if (back.error == 0) {
        outcome.state = Outcome::State::Unchanged;
        outcome.message = outcome.path + QStringLiteral(": ") + cause.description()
                          + QStringLiteral(" (no file was changed)");
        return outcome;
    }
    // The disk keeps failing: every copy stays, and the journal says what
    // the next recovery does with them.
    const Judgement left = judge(journal);
    outcome.state = Outcome::State::Pending;
    outcome.message =
        QStringLiteral("%1: %2, and putting the files back failed too (%3). For now new: %4; old: %5. The journal %6 "
                       "keeps every copy; the next save, import or check in this folder %7 the group")
            .arg(outcome.path, cause.description(), failureText(back), namesIn(journal, left, Content::New),
                 namesIn(journal, left, Content::Old), shownPath(journalIn(journal.folders.first(), journal.id)),
                 left.canFinish ? QStringLiteral("finishes") : QStringLiteral("undoes"));
    return outcome;
}
