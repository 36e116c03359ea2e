#include "platform/SafeFileWriter.h"

#include "platform/LinkTarget.h"
#include "platform/SaveSteps.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TemporaryLetters = 6;

// Straight onto the descriptor, so that errno is the write's own.
qint64 plainWrite(QIODevice &device, const char *data, qint64 size)
{
    const int fd = static_cast<QFileDevice &>(device).handle();
    for (;;) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// A temporary of an ended save is no longer locked by its writer; one still
// locked belongs to a save going on now and is left to it.
void removeStaleTemporaries(const QByteArray &target)
{
    const QByteArray folder = LinkTarget::folderOf(target);
    const QString name = QFile::decodeName(LinkTarget::nameOf(target));
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray path = folder + '/' + entry->d_name;
        if (SafeFileWriter::isTemporaryOf(name, QFile::decodeName(entry->d_name))
            && SaveSteps::isUnheldFileOfOurs(path))
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

// The temporary, made and locked; -1 and the failure when it cannot be.
int makeTemporary(const LinkTarget &target, QByteArray &name, std::optional<SystemError> &failure)
{
    name = target.path + '.' + QByteArray(TemporaryLetters, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = SystemError::ofErrno(errno);
        return -1;
    }
    ::flock(fd, LOCK_EX);
    ::fchmod(fd, target.mode);
    return fd;
}

} // namespace

SafeFileWriter::SafeFileWriter() : SafeFileWriter(plainWrite, 64 * 1024)
{
}

SafeFileWriter::SafeFileWriter(WriteStep step, qint64 chunkSize) : m_step(std::move(step)), m_chunkSize(chunkSize)
{
}

bool SafeFileWriter::isTemporaryOf(const QString &target, const QString &name)
{
    if (name.size() != target.size() + 1 + TemporaryLetters || !name.startsWith(target + u'.'))
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
        if (name[i].unicode() > 127 || !name[i].isLetterOrNumber())
            return false;
    }
    return true;
}

std::optional<SystemError> SafeFileWriter::write(const QString &path, const QByteArray &bytes) const
{
    LinkTarget target;
    if (auto refused = LinkTarget::resolve(path, target))
        return refused;
    removeStaleTemporaries(target.path);
    QByteArray temporary;
    std::optional<SystemError> failure;
    const int fd = makeTemporary(target, temporary, failure);
    if (fd < 0)
        return failure;
    {
        QFile file;
        file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        for (qint64 at = 0; at < bytes.size() && !failure;) {
            errno = 0;
            const qint64 written = m_step(file, bytes.constData() + at, std::min(m_chunkSize, bytes.size() - at));
            if (written <= 0)
                failure = errno != 0 ? SystemError::ofErrno(errno) : SystemError{SystemError::IoError};
            at += written;
        }
    }
    // A file system may report a lost write only when the data reach the
    // disk, or even only at the close.
    if (!failure && ::fsync(fd) != 0)
        failure = SystemError::ofErrno(errno);
    if (::close(fd) != 0 && !failure)
        failure = SystemError::ofErrno(errno);
    if (!failure && ::rename(temporary.constData(), target.path.constData()) != 0)
        failure = SystemError::ofErrno(errno);
    if (failure) {
        ::unlink(temporary.constData());
        return failure;
    }
    SaveSteps::syncFolder(LinkTarget::folderOf(target.path));
    return std::nullopt;
}
