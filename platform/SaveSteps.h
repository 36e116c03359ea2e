#pragma once

#include <QByteArray>

// The steps both safe writers (SafeFileWriter, SafeFileGroup) take around
// the files they put beside a target.
namespace SaveSteps {

// Syncs a folder, so that a rename or an unlink in it outlives a power cut.
void syncFolder(const QByteArray &folder);

// A regular file of this user that no writer holds locked any more: the
// leftover of a save that ended, safe to remove. One still locked belongs to
// a save going on now.
bool isUnheldFileOfOurs(const QByteArray &path);

} // namespace SaveSteps
