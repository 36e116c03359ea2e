/*
 * Follows a name link by link with lstat() and readlink() until it meets a regular file or a name
 * that is free. Anything else, or too many hops, comes back as an error and leaves the target
 * unset.
 */
#include "platform/LinkTarget.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed at most, as the kernel does, so a loop of links ends.
constexpr int MaxLinkHops = 40;

unsigned newFileMode()
{
    // umask() tells the old mask only by setting a new one, so the second call puts it back. A
    // mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QByteArray LinkTarget::folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray LinkTarget::nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

std::optional<SystemError> LinkTarget::resolve(const QString &name, LinkTarget &target)
{
    QByteArray path = QFile::encodeName(name);
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            if (errno != ENOENT)
                return SystemError::ofErrno(errno);
            // A link that points to nothing also ends here, so the path is the name it points to,
            // not the link's own.
            target = LinkTarget{path, false, newFileMode()}; // its folder is checked when it is made
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!S_ISREG(info.st_mode))
                return SystemError{SystemError::FileAccess};
            target = LinkTarget{path, true, unsigned(info.st_mode & 07777)};
            return std::nullopt;
        }
        char link[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), link, sizeof link);
        // readlink() cuts a long target without an error, so a full buffer is refused.
        if (size <= 0 || size_t(size) >= sizeof link)
            return SystemError{SystemError::FileAccess};
        const QByteArray to(link, size);
        // A relative target counts from the link's own folder: /a/b pointing to c leads to /a/c.
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
    return SystemError{SystemError::FileAccess};
}
