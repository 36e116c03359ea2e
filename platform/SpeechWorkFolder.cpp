/*
 * Gives each run its own temporary folder, marked as in use by a lock held on a file inside it.
 * Construction first clears away the folders of ended runs, then makes the new folder and takes
 * its lock. The kernel drops the lock when the process ends, however it ends, which is how a later
 * run tells a leftover from a folder in use. Both the folder and the lock are needed for
 * isValid().
 */
#include "platform/SpeechWorkFolder.h"

#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral(".lock");
constexpr int TemplateLetters = 6;

QString prefix()
{
    return exeBaseName() + u'-';
}

// A folder itself (not a link to one) and ours.
bool isOwnFolder(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::geteuid();
}

// True when the run that made the folder has ended: its lock is free, or it
// has none and has lain unchanged for long.
bool hasEnded(const QString &folder)
{
    const QByteArray lock = QFile::encodeName(folder + u'/' + kLockName);
    // Non-blocking, so that a pipe under this name cannot hang the start; a link is refused.
    const int fd = ::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const QDateTime changed = QFileInfo(folder).lastModified();
        // If the folder has vanished meanwhile, its date is invalid and secsTo() gives 0, so it
        // does not count as ended.
        return changed.secsTo(QDateTime::currentDateTime()) > SpeechWorkFolder::UnlockedGraceSeconds;
    }
    // The lock belongs to this opening of the file, so a folder held elsewhere in the same process
    // also shows as taken. Closing the descriptor gives up a lock won here.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

// The comma expression runs the clearing before the folder is made, so it never meets the new one.
SpeechWorkFolder::SpeechWorkFolder(const QString &parent)
    : m_dir((removeEnded(parent), QDir(parent).filePath(prefix() + QString(TemplateLetters, u'X'))))
{
    if (!m_dir.isValid())
        return;
    const QByteArray lock = QFile::encodeName(m_dir.filePath(kLockName));
    m_lock = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

SpeechWorkFolder::~SpeechWorkFolder()
{
    // Runs before the members are destroyed: the lock goes first, then QTemporaryDir removes the
    // folder with the waves in it.
    if (m_lock >= 0)
        ::close(m_lock);
}

bool SpeechWorkFolder::isValid() const
{
    return m_dir.isValid() && m_lock >= 0;
}

QString SpeechWorkFolder::defaultParent()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isOwnFolder(runtime))
        return runtime;
    return QDir::tempPath();
}

bool SpeechWorkFolder::isWorkFolderName(const QString &name)
{
    const QString start = prefix();
    if (name.size() != start.size() + TemplateLetters || !name.startsWith(start))
        return false;
    for (qsizetype i = start.size(); i < name.size(); ++i) {
        // isLetterOrNumber() also accepts letters of other scripts, hence the limit to ASCII.
        if (name[i].unicode() > 127 || !name[i].isLetterOrNumber())
            return false;
    }
    return true;
}

void SpeechWorkFolder::removeEnded(const QString &parent)
{
    // Read as the bare names: a crowded temporary folder then costs a look at
    // each name, and only ours are looked at closer.
    DIR *dir = ::opendir(QFile::encodeName(parent).constData());
    if (!dir)
        return;
    const QByteArray start = QFile::encodeName(prefix());
    QStringList ended;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, start.constData(), static_cast<size_t>(start.size())) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const QString folder = parent + u'/' + name;
        // The order matters: the lock is only tried in a folder that has our name pattern and our
        // owner.
        if (isWorkFolderName(name) && isOwnFolder(folder) && hasEnded(folder))
            ended << folder;
    }
    ::closedir(dir);
    // Removed only after the listing is closed, so the directory does not change while it is being
    // read.
    for (const QString &folder : std::as_const(ended))
        QDir(folder).removeRecursively();
}
