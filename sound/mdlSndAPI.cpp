#include "sound/mdlSndAPI.h"

#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"

#include <QFileInfo>

#include <optional>

namespace {

struct SoundKind
{
    const char *ending;
    MediaKind kind;
};

const SoundKind SoundKinds[] = {
    {"WAV", MediaKind::WaveAudio},
    {"MP3", MediaKind::MpegVideo},
    {"MID", MediaKind::Sequencer},
};

const char *const Channels[] = {"S1", "S2", "S3", "S4"};

QString aliasOf(const QString &channel)
{
    return exeBaseName() + channel;
}

// A folder, or a name that cannot be looked up, is no file to play.
bool namesExistingFile(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

// By the last three characters alone, so "bell.Wav" is a wave sound while
// "bell.wave" and "bell.midi" are not played.
std::optional<MediaKind> kindOf(const QString &fileName)
{
    const QString ending = fileName.right(3).toUpper().trimmed();
    for (const SoundKind &entry : SoundKinds) {
        if (ending == QLatin1String(entry.ending))
            return entry.kind;
    }
    return std::nullopt;
}

} // namespace

void PlaySoundFile(const QString &fileName, const QString &channel, std::int16_t waitFlag, std::int16_t delayMs)
{
    if (!namesExistingFile(fileName))
        return;
    MediaLayer &media = mediaLayer();
    const QString alias = aliasOf(channel);
    media.close(alias);
    const std::optional<MediaKind> kind = kindOf(fileName);
    if (!kind || media.open(fileName, *kind, alias) != MediaResult::Ok)
        return;
    if (waitFlag != 0) {
        media.play(alias, PlayMode::WaitForEnd);
        // A negative delay would, widened to an unsigned sleep, stall the
        // program for weeks; it is taken as no delay.
        if (delayMs > 0)
            media.sleeper().sleepMs(delayMs);
        return;
    }
    media.stop(alias);
    media.play(alias, PlayMode::ReturnAtOnce);
    media.sleeper().sleepMs(0);
}

void CloseAllSounds()
{
    MediaLayer &media = mediaLayer();
    for (const char *channel : Channels)
        media.close(aliasOf(QLatin1String(channel)));
}
