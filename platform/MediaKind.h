#pragma once

#include <QString>

// The three kinds of sound file the media layer opens. Each carries the device
// type word of the command text that opens it ("... type waveaudio alias ...").
enum class MediaKind { WaveAudio, MpegVideo, Sequencer };

inline QString mediaTypeName(MediaKind kind)
{
    switch (kind) {
    case MediaKind::WaveAudio:
        return QStringLiteral("waveaudio");
    case MediaKind::MpegVideo:
        return QStringLiteral("mpegvideo");
    case MediaKind::Sequencer:
        return QStringLiteral("sequencer");
    }
    return {};
}
