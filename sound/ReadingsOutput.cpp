/*
 * Prepares an updated reading table file and words the outcome as one line for the user.
 * updatedReadings() loads what is there and has ReadingsFile::update() merge the rows;
 * describeReadings() then turns the counts of that result into text. Neither of them writes the
 * file.
 */
#include "sound/ReadingsOutput.h"

#include "platform/RegularFile.h"

bool updatedReadings(const QString &path, const QList<ReadingTable::Row> &rows, bool replace, ReadingsUpdate &update,
                     QString &error)
{
    QByteArray existing;
    // A missing file counts as empty, so the result holds just the new rows. On failure only error
    // is set and update is left untouched.
    if (RegularFile::check(path) != RegularFile::Outcome::Missing) {
        const RegularFile::WholeFile file = RegularFile::readWhole(path, ReadingsFile::MaxBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read) {
            error = path + (file.outcome == RegularFile::WholeFile::Outcome::TooLarge
                                ? QStringLiteral(": larger than a reading table may be")
                                : QStringLiteral(": not a regular file that can be read"));
            return false;
        }
        existing = file.bytes;
    }
    update = ReadingsFile::update(existing, rows, replace);
    return true;
}

QString describeReadings(const QString &path, const ReadingsUpdate &update, const QString &replaceHint)
{
    // Rows merely kept or refused do not count as a change, so "wrote" is left out for them. With
    // 2 added, 1 kept and the hint X, the line for r.csv reads "wrote r.csv: 2 readings added, 1
    // kept as the file has them (X replaces them)".
    const bool written = update.added + update.replaced > 0;
    QString line = (written ? QStringLiteral("wrote %1: %2 readings added") : QStringLiteral("%1: %2 readings added"))
                       .arg(path)
                       .arg(update.added);
    if (update.replaced > 0)
        line += QStringLiteral(", %1 replaced").arg(update.replaced);
    if (update.kept > 0) {
        line += QStringLiteral(", %1 kept as the file has them").arg(update.kept);
        if (!replaceHint.isEmpty())
            line += QStringLiteral(" (%1 replaces them)").arg(replaceHint);
    }
    if (update.refused > 0)
        line += QStringLiteral(", %1 left out (a comma, a line break or a character code page 932 lacks)")
                    .arg(update.refused);
    return line;
}
