/*
 * Syncs folders, and tells the leftover of an ended save from a file in use by trying its lock.
 */
#include "platform/SaveSteps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

void SaveSteps::syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool SaveSteps::isUnheldFileOfOurs(const QByteArray &path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; O_NOFOLLOW makes a link fail here.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool unheld = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
                        && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    // The lock was only a probe: closing the descriptor released it.
    return unheld;
}
