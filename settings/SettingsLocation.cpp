/*
 * Decides which path the settings are read from and saved to, and brings an older copy into the
 * present folder. The path rules work on a Facts value, so they can be run for any set of folders;
 * the overloads without arguments gather the facts anew on each call. Moving and reading share
 * olderCopyFor, so a copy that could not be moved is still the one read. A copy beside a program
 * in an unwritable folder is handled apart from that, in readPathFor.
 */
#include "settings/SettingsLocation.h"

#include "platform/AppInfo.h"
#include "platform/RegularFile.h"
#include "platform/UserFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace SettingsLocation {
namespace {

bool isRegular(const QString &path)
{
    return !path.isEmpty() && RegularFile::check(path) == RegularFile::Outcome::Opened;
}

QString besideProgram(const Facts &facts)
{
    return QDir(facts.exeFolder).filePath(fileName(facts.exeBaseName));
}

// A path that is not a regular file drops out, and if both do, the result is empty. On equal times
// the first wins, so olderCopyFor prefers the copy beside the program to the legacy one.
QString later(const QString &a, const QString &b)
{
    if (!isRegular(a))
        return isRegular(b) ? b : QString();
    if (!isRegular(b))
        return a;
    return QFileInfo(a).lastModified() < QFileInfo(b).lastModified() ? b : a;
}

Facts runningFacts()
{
    Facts facts;
    facts.exeFolder = exeFolder();
    facts.exeBaseName = exeBaseName();
    facts.exeFolderWritable = QFileInfo(facts.exeFolder).isWritable();
    facts.configFolder = UserFolders::configFolder();
    facts.legacyConfigFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + facts.exeBaseName;
    return facts;
}

} // namespace

QString fileName(const QString &exeBaseName)
{
    return exeBaseName + QStringLiteral(".in4");
}

QString filePathFor(const Facts &facts)
{
    return QDir(facts.configFolder).filePath(fileName(facts.exeBaseName));
}

QString readPathFor(const Facts &facts)
{
    const QString saved = filePathFor(facts);
    const QString beside = besideProgram(facts);
    if (!facts.exeFolderWritable && isRegular(beside)) {
        // Only a missing saved file gives way at once. Otherwise the times decide, and on a tie
        // the saved file is kept.
        if (RegularFile::check(saved) == RegularFile::Outcome::Missing)
            return beside;
        return QFileInfo(saved).lastModified() < QFileInfo(beside).lastModified() ? beside : saved;
    }
    // An older copy that could not be moved in is still the user's settings.
    const QString older = olderCopyFor(facts);
    // Without an older copy the save path is returned even when nothing exists there yet;
    // SettingsFile::read then reports it as missing.
    return older.isEmpty() ? saved : older;
}

// The separate link test catches a symbolic link whose target is gone, for which exists() is
// false.
QString olderCopyFor(const Facts &facts)
{
    // Anything at the new place, even what the reader will refuse, is the
    // user's file: nothing is moved over it.
    if (QFileInfo(filePathFor(facts)).exists() || QFileInfo(filePathFor(facts)).isSymLink())
        return QString();
    const QString beside = facts.exeFolderWritable ? besideProgram(facts) : QString();
    const QString legacy =
        facts.legacyConfigFolder.isEmpty() ? QString() : QDir(facts.legacyConfigFolder).filePath(fileName(facts.exeBaseName));
    return later(beside, legacy);
}

bool moveOlderCopy(const Facts &facts)
{
    const QString from = olderCopyFor(facts);
    if (from.isEmpty())
        return true;
    const QString to = filePathFor(facts);
    // Neither renaming nor copying creates folders, so the target's folder has to exist first.
    if (!makeFolderFor(to))
        return false;
    // The file's bytes move unchanged: its layout is the settings record's.
    if (QFile::rename(from, to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    // Removed only after the copy succeeded, so a failed copy leaves the original in place.
    QFile::remove(from);
    return true;
}

QString filePath()
{
    return filePathFor(runningFacts());
}

QString readPath()
{
    return readPathFor(runningFacts());
}

bool moveOlderCopy()
{
    return moveOlderCopy(runningFacts());
}

bool makeFolderFor(const QString &filePath)
{
    return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

} // namespace SettingsLocation
