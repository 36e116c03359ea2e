#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Outcome outcomeOfErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? RegularFile::Outcome::Missing : RegularFile::Outcome::Refused;
}

} // namespace

namespace RegularFile {

Outcome check(const QString &path)
{
    struct stat info {};
    if (path.isEmpty())
        return Outcome::Missing;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return outcomeOfErrno(errno);
    return S_ISREG(info.st_mode) ? Outcome::Opened : Outcome::NotRegular;
}

Outcome openForReading(QFile &file)
{
    // The type is checked before opening, so that no device is ever opened,
    // and again on the open descriptor, in case the name changed meanwhile.
    if (const Outcome before = check(file.fileName()); before != Outcome::Opened)
        return before;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return outcomeOfErrno(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Outcome::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Outcome::Refused;
    }
    return Outcome::Opened;
}

QByteArray readHead(const QString &path, qint64 limit)
{
    QFile file(path);
    if (openForReading(file) != Outcome::Opened)
        return {};
    return file.read(limit);
}

WholeFile readWhole(const QString &path, qint64 limit)
{
    QFile file(path);
    if (openForReading(file) != Outcome::Opened)
        return {};
    if (file.size() > limit)
        return {WholeFile::Outcome::TooLarge, {}};
    // In pieces, so that what is set aside is what the file holds, not the
    // limit; up to one byte past it, for a file that grew since.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(file.size() + 1);
    while (bytes.size() <= limit) {
        const QByteArray part = file.read(std::min(Piece, limit + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    if (file.error() != QFileDevice::NoError)
        return {};
    if (bytes.size() > limit)
        return {WholeFile::Outcome::TooLarge, {}};
    return {WholeFile::Outcome::Read, std::move(bytes)};
}

} // namespace RegularFile
