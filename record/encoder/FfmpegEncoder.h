#pragma once

#include "record/VideoEncoder.h"

#include <QStringList>

#include <cstdint>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

// A video file through FFmpeg's libraries: MP4 (H.264, else MPEG-4 part 2;
// AAC) or WebM (VP9, else VP8; Opus, else Vorbis), each codec the first the
// installed libraries offer. MP4 is written in fragments a second long, and
// WebM as a live stream: neither goes back to fill in a header, so a file
// cut short by a crash or a full disk plays up to where it ends. The file
// is written through a descriptor of our own, so that a failed write is
// known by its errno.
class FfmpegEncoder final : public VideoEncoder
{
public:
    FfmpegEncoder();
    ~FfmpegEncoder() override;

    std::optional<QString> open(const QString &fileName, const VideoFormat &format) override;
    QString description() const override { return m_description; }
    std::optional<QString> addFrame(const unsigned char *pixels, int bytesPerLine, std::int64_t index) override;
    std::optional<QString> addSamples(const std::int16_t *samples, int frames) override;
    std::optional<QString> finish() override;

    // The codecs tried for a file of that name, in order: video, then sound.
    static QStringList videoCodecsFor(const QString &fileName);
    static QStringList soundCodecsFor(const QString &fileName);

private:
    std::optional<QString> openFile(const QString &fileName);
    std::optional<QString> openVideo(const QString &fileName);
    std::optional<QString> openSound(const QString &fileName);
    std::optional<QString> encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame);
    std::optional<QString> resample(const std::int16_t *samples, int frames);
    std::optional<QString> flushResampler();
    std::optional<QString> encodeQueuedSound(bool all);
    std::optional<QString> failure(int averror, const char *what);
    void release();
    static int writePacket(void *opaque, std::uint8_t *bytes, int size);

    VideoFormat m_format;
    QString m_description;
    int m_fd = -1;
    int m_writeErrno = 0;
    bool m_headerWritten = false;
    bool m_failed = false;
    AVFormatContext *m_file = nullptr;
    AVIOContext *m_io = nullptr;
    AVCodecContext *m_video = nullptr;
    AVCodecContext *m_sound = nullptr;
    AVStream *m_videoStream = nullptr;
    AVStream *m_soundStream = nullptr;
    AVFrame *m_picture = nullptr;
    AVFrame *m_soundFrame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_toYuv = nullptr;
    SwrContext *m_resample = nullptr;
    AVAudioFifo *m_soundQueue = nullptr;
    std::int64_t m_soundPts = 0;
};
