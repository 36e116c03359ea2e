#pragma once

#include "record/VideoFormat.h"

#include <QString>

#include <cstdint>
#include <optional>

// A video file being written, as the recording sees it. The encoder itself,
// with FFmpeg's libraries, lives in a module loaded when the first recording
// starts, so a program that never records never loads them. Nothing here
// names a type of FFmpeg.
//
// open() is called once; then addFrame() and addSamples() in any mix, from
// one thread at a time; finish() last. After a failure the encoder takes
// nothing more but finish(), which still ends the file so that what was
// written stays playable.
class VideoEncoder
{
public:
    virtual ~VideoEncoder() = default;

    // Makes `fileName` (replacing a file of that name) and picks the codecs
    // for its extension (.mp4 or .webm), each the first the installed
    // libraries offer. The reason when it cannot.
    virtual std::optional<QString> open(const QString &fileName, const VideoFormat &format) = 0;
    // The codecs and container chosen, for the user: "H.264 (libx264), AAC / MP4".
    virtual QString description() const = 0;

    // The picture of frame `index` (its time is index / framesPerSecond):
    // rows of width 32-bit pixels 0xffRRGGBB, `bytesPerLine` apart.
    virtual std::optional<QString> addFrame(const unsigned char *pixels, int bytesPerLine, std::int64_t index) = 0;
    // `frames` frames of sound following on those before.
    virtual std::optional<QString> addSamples(const std::int16_t *samples, int frames) = 0;
    // Writes what the codecs still hold and the file's end, and closes it.
    virtual std::optional<QString> finish() = 0;
};

// The module's one entry point: a new encoder. Its name carries the version
// of this interface, so that a module built against another one is not
// taken for this one.
using MakeVideoEncoder = VideoEncoder *(*)();
inline constexpr char VideoEncoderEntry[] = "lk482_video_encoder_1";
