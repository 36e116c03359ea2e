#pragma once

#include "platform/SafeFileWriter.h"
#include "platform/SystemError.h"
#include "settings/SettingsCodec.h"

#include <optional>

// Reading and writing the settings file as a whole; the windows apply what
// was read (mdlIniIo).
namespace SettingsFile {

enum class ReadOutcome { Read, Missing, Failed };

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::Missing;
    SettingsCodec::Decoded decoded;
    std::optional<SystemError> failure; // when Failed
};

// Missing: no file of that name. Failed: something of that name that is not
// a regular file, cannot be opened or fails while being read.
ReadResult read(const QString &path);

// Makes the file's folder if needed, then writes it whole or not at all.
std::optional<SystemError> write(const QString &path, const QByteArray &bytes, const SafeFileWriter &writer);

} // namespace SettingsFile
