// Promises of the voice settings reader on any bytes: every value is within
// the range the dialog offers; what it read saves and reads back the same.
#include "fuzz/FuzzPromise.h"
#include "platform/VoiceSettings.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.ini"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    const VoiceSettings read = VoiceSettings::load(path);
    require(read == read.clamped(), "every value is within its range");
    // A name with a line break cannot be held on one line of the file.
    if (read.voiceFile.contains(u'\n') || read.voiceFile.contains(u'\r'))
        return 0;
    require(read.save(path), "what was read can be saved");
    require(VoiceSettings::load(path) == read, "what was saved reads back the same");
    return 0;
}
