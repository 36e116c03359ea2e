/*
 * Replaces two files in four passes: both are staged, each old file gets a second name, both
 * renames run, and the second names go. No target changes before the first rename, so a failure up
 * to there leaves both targets as they were. One index ties the passes together: targets[k] is the
 * path worked on, shown[k] the caller's own path, which a Failure reports.
 */
#include "platform/SafeFilePair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {

// Stays in the target's folder because rename() and link() cannot cross file systems: "/a/12.hy3"
// with ".new" gives "/a/.12.hy3.new".
QString besideTarget(const QString &target, const char *suffix)
{
    const QFileInfo info(target);
    return info.dir().filePath(u'.' + info.fileName() + QLatin1String(suffix));
}

} // namespace

QString SafeFilePair::stagedName(const QString &target)
{
    return besideTarget(target, ".new");
}

QString SafeFilePair::keptName(const QString &target)
{
    return besideTarget(target, ".old");
}

// The file a link names, so that the link stays a link.
QString SafeFilePair::resolved(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

bool SafeFilePair::plainRename(const QString &from, const QString &to)
{
    // Unlike QFile::rename, which refuses a name already taken, this replaces an existing `to` in
    // one step.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A second name for the old target, which stays in place meanwhile: a hard
// link where the file system has them, a copy where it does not.
bool SafeFilePair::keepOld(const QString &target, bool &existed) const
{
    existed = QFileInfo::exists(target);
    const QString kept = keptName(target);
    // A name left by a killed run would make both link() and QFile::copy fail, as neither
    // overwrites.
    QFile::remove(kept);
    if (!existed)
        return true;
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    return QFile::copy(target, kept);
}

std::optional<SafeFilePair::Failure> SafeFilePair::write(const QString &first, const QByteArray &firstBytes,
                                                         const QString &second, const QByteArray &secondBytes) const
{
    const QString targets[2] = {resolved(first), resolved(second)};
    const QString shown[2] = {first, second};
    const QByteArray *bytes[2] = {&firstBytes, &secondBytes};
    const auto dropStaged = [&targets] {
        for (const QString &t : targets)
            QFile::remove(stagedName(t));
    };
    for (int k = 0; k < 2; ++k) {
        const QFileInfo info(targets[k]);
        // A target that does not exist yet passes; a folder or device is refused before its bytes
        // are staged.
        if (info.exists() && !info.isFile()) {
            dropStaged();
            return Failure{shown[k], SystemError{SystemError::FileAccess}};
        }
        if (const std::optional<SystemError> failed = m_writer.write(stagedName(targets[k]), *bytes[k])) {
            dropStaged();
            return Failure{shown[k], *failed};
        }
    }
    bool existed[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        if (!keepOld(targets[k], existed[k])) {
            dropStaged();
            return Failure{shown[k], SystemError{SystemError::DiskFull}};
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (m_rename(stagedName(targets[k]), targets[k]))
            continue;
        // put back what was replaced before this one
        for (int done = 0; done < k; ++done) {
            // When the second rename fails (k = 1), only target 0 is undone: its old file moves
            // back over the new one, or, if there was none, the new file is deleted. This goes
            // through plainRename, so a test's failing m_rename does not reach the undo.
            if (existed[done])
                plainRename(keptName(targets[done]), targets[done]);
            else
                QFile::remove(targets[done]);
        }
        dropStaged();
        for (const QString &t : targets)
            QFile::remove(keptName(t));
        return Failure{shown[k], SystemError{SystemError::FileAccess}};
    }
    for (const QString &t : targets)
        QFile::remove(keptName(t));
    return std::nullopt;
}
