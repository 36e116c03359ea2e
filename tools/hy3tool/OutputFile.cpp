/*
 * Hands the files to one SafeFileGroup commit and sorts what it reports into error text or notes.
 */
#include "tools/hy3tool/OutputFile.h"

#include "platform/SafeFileGroup.h"

bool writeOutputFiles(const QList<OutputFile> &files, QString &error, QStringList &notes)
{
    SafeFileGroup group;
    for (const OutputFile &file : files)
        group.add(file.first, file.second);
    const SafeFileGroup::Outcome outcome = group.commit();
    // Taken before the outcome is tested, so a failed commit still tells what was recovered.
    notes << outcome.recovered;
    if (!outcome.written()) {
        error = outcome.message;
        return false;
    }
    if (!outcome.message.isEmpty())
        notes << outcome.message;
    return true;
}
