/*
 * Encodes pictures and sound with FFmpeg and writes them as a fragmented MP4 or a WebM through its
 * own file descriptor. open() sets up container, file, video and sound, and then writes the
 * header. addFrame() converts a picture and passes it to encode(); addSamples() resamples into a
 * queue from which whole codec frames go to encode(), which hands the packets to the muxer. A
 * failure reported through failure() latches m_failed, after which only finish() does any work.
 * finish() drains what is held, writes the trailer and releases everything.
 */
#include "record/encoder/FfmpegEncoder.h"

#include "platform/SystemError.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int IoBufferBytes = 64 * 1024;
constexpr std::int64_t SoundBitRate = 160'000;

bool isWebm(const QString &fileName)
{
    // A recording in progress is named NAME.webm.part, whose suffix is "part", so the whole ending
    // is tested as well. Any name that matches neither is written as MP4.
    return QFileInfo(fileName).suffix().compare(QLatin1String("webm"), Qt::CaseInsensitive) == 0 ||
           fileName.endsWith(QLatin1String(".webm.part"), Qt::CaseInsensitive);
}

QString errorText(int averror)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// The codec's own settings for a board: few colours, sharp edges, and a
// machine that also runs the program.
void tune(AVCodecContext *codec, const AVCodec *found)
{
    // These settings take effect only when made before avcodec_open2(). priv_data holds the
    // options of the one encoder the context was allocated for, hence the choice by name.
    const QByteArray name(found->name);
    if (name == "libx264") {
        av_opt_set(codec->priv_data, "preset", "veryfast", 0);
        av_opt_set(codec->priv_data, "crf", "18", 0);
    } else if (name.startsWith("libvpx")) {
        av_opt_set(codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(codec->priv_data, "cpu-used", "8", 0);
        av_opt_set(codec->priv_data, "crf", "20", 0);
        // With crf set, libvpx treats a bit rate as the ceiling for that quality, here 4 Mbit/s.
        codec->bit_rate = 4'000'000;
    } else {
        // For the other encoders on the list a fixed quantiser of 2 is asked for; FF_QP2LAMBDA
        // converts it to the unit global_quality is counted in.
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 2;
    }
}

// Takes the first of planar float and 16-bit in the codec's own order, else whatever the codec
// lists first. A codec without a list gets planar float, and the resampler converts to whichever
// is chosen.
AVSampleFormat sampleFormatOf(const AVCodec *codec)
{
    if (!codec->sample_fmts)
        return AV_SAMPLE_FMT_FLTP;
    for (const AVSampleFormat *format = codec->sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
        if (*format == AV_SAMPLE_FMT_FLTP || *format == AV_SAMPLE_FMT_S16)
            return *format;
    }
    return codec->sample_fmts[0];
}

// The codec's rate nearest above the mixer's (Opus takes 48 kHz only).
int sampleRateOf(const AVCodec *codec, int wanted)
{
    if (!codec->supported_samplerates)
        return wanted;
    // 0 means no higher rate found yet. For a wanted 44100 and a list of 48000, 24000 and 16000
    // the result is 48000; the list ends with a 0.
    int best = 0;
    for (const int *rate = codec->supported_samplerates; *rate; ++rate) {
        if (*rate == wanted)
            return wanted;
        if (*rate > wanted && (best == 0 || *rate < best))
            best = *rate;
    }
    // When every rate lies below the wanted one, the codec's first is taken.
    return best ? best : codec->supported_samplerates[0];
}

} // namespace

FfmpegEncoder::FfmpegEncoder() = default;

// Frees what is left when open() failed halfway or finish() was not called; no trailer is written
// here.
FfmpegEncoder::~FfmpegEncoder()
{
    release();
}

// In order of preference: openVideo() takes the first that is present and also opens.
QStringList FfmpegEncoder::videoCodecsFor(const QString &fileName)
{
    if (isWebm(fileName))
        return {QStringLiteral("libvpx-vp9"), QStringLiteral("libvpx")};
    return {QStringLiteral("libx264"), QStringLiteral("libopenh264"), QStringLiteral("mpeg4")};
}

QStringList FfmpegEncoder::soundCodecsFor(const QString &fileName)
{
    if (isWebm(fileName))
        return {QStringLiteral("libopus"), QStringLiteral("libvorbis")};
    return {QStringLiteral("aac"), QStringLiteral("libopus")};
}

// Latches the failure, so that addFrame() and addSamples() refuse from now on. An errno kept by
// writePacket() wins over the library's code, since it names the real cause, such as a full disk.
std::optional<QString> FfmpegEncoder::failure(int averror, const char *what)
{
    m_failed = true;
    if (m_writeErrno)
        return SystemError::ofErrno(m_writeErrno).description();
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), errorText(averror));
}

std::optional<QString> FfmpegEncoder::open(const QString &fileName, const VideoFormat &format)
{
    m_format = format;
    // A file-size limit is then a failed write, as a full disk is, rather
    // than the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The libraries' own chatter stays out of the terminal; failures are told as messages.
    av_log_set_level(AV_LOG_ERROR);
    const char *container = isWebm(fileName) ? "webm" : "mp4";
    // The container is given by name, because the .part ending of the file tells FFmpeg nothing.
    if (avformat_alloc_output_context2(&m_file, nullptr, container, nullptr) < 0 || !m_file)
        return QStringLiteral("この FFmpeg では %1 を書けません。").arg(QString::fromLatin1(container));
    // The order matters: the file hangs on m_file, and both streams must exist before the header
    // is written. An early return leaves the parts made so far to release().
    if (auto failed = openFile(fileName))
        return failed;
    if (auto failed = openVideo(fileName))
        return failed;
    if (auto failed = openSound(fileName))
        return failed;
    AVDictionary *options = nullptr;
    // An ordinary MP4 goes back to fill in its index at the end, which this unseekable output
    // cannot do. So an empty index comes first, and each key frame starts a fragment that
    // describes itself.
    if (!isWebm(fileName))
        av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    const int written = avformat_write_header(m_file, &options);
    // avformat_write_header() leaves the options it did not use in the dictionary, which is still
    // ours to free.
    av_dict_free(&options);
    if (written < 0)
        return failure(written, "avformat_write_header");
    // From here on finish() owes the file a trailer; without a header it must not write one.
    m_headerWritten = true;
    m_packet = av_packet_alloc();
    m_description = QStringLiteral("%1, %2 / %3")
                        .arg(QString::fromLatin1(m_video->codec->long_name), QString::fromLatin1(m_sound->codec->long_name),
                             QString::fromLatin1(container).toUpper());
    return std::nullopt;
}

std::optional<QString> FfmpegEncoder::openFile(const QString &fileName)
{
    // O_TRUNC empties a file left under this name, and O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    m_fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return SystemError::ofErrno(errno).description();
    // It has to come from av_malloc(), as libavformat may free it and put another in its place.
    // For that reason release() frees m_io->buffer and not this pointer.
    auto *buffer = static_cast<unsigned char *>(av_malloc(IoBufferBytes));
    m_io = avio_alloc_context(buffer, IoBufferBytes, 1, this, nullptr, &FfmpegEncoder::writePacket, nullptr);
    // Tells the muxer that it can only append; no seek callback is given either.
    m_io->seekable = 0;
    m_file->pb = m_io;
    // Each fragment goes to the file as it is made: a crash loses the last second at most.
    m_file->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_FLUSH_PACKETS;
    return std::nullopt;
}

// Called by libavformat with the bytes to write, and stores them all or fails. write() may take
// only a part: if 4096 of 65536 bytes go out, the next turn offers the remaining 61440.
int FfmpegEncoder::writePacket(void *opaque, std::uint8_t *bytes, int size)
{
    auto *self = static_cast<FfmpegEncoder *>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t n = ::write(self->m_fd, bytes + done, std::size_t(size - done));
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno and is counted as a full disk. The value is
            // kept for failure() and for the checks after each packet and the trailer.
            self->m_writeErrno = n < 0 ? errno : ENOSPC;
            return AVERROR(self->m_writeErrno);
        }
        done += int(n);
    }
    return size;
}

std::optional<QString> FfmpegEncoder::openVideo(const QString &fileName)
{
    for (const QString &name : videoCodecsFor(fileName)) {
        const AVCodec *codec = avcodec_find_encoder_by_name(name.toLatin1().constData());
        if (!codec)
            continue;
        AVCodecContext *context = avcodec_alloc_context3(codec);
        context->width = m_format.width;
        context->height = m_format.height;
        // One tick is one frame, so addFrame() can use the frame index as the timestamp.
        context->time_base = AVRational{1, m_format.framesPerSecond};
        context->framerate = AVRational{m_format.framesPerSecond, 1};
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        // A key frame a second: the fragments, and what a cut file loses at most.
        context->gop_size = m_format.framesPerSecond;
        // Pictures in their own order: a fragmented file keeps no edit list
        // that would hide the delay of reordered ones from the sound.
        context->max_b_frames = 0;
        // Such containers, MP4 among them, keep the codec's parameters in the file header instead
        // of in the stream, and the encoder must know before it opens.
        if (m_file->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        tune(context, codec);
        // An encoder can be present and still refuse to open; the next name is then tried.
        if (avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            continue;
        }
        m_video = context;
        m_videoStream = avformat_new_stream(m_file, nullptr);
        // Only a proposal: writing the header may change the stream's time base, which is why
        // encode() rescales.
        m_videoStream->time_base = context->time_base;
        avcodec_parameters_from_context(m_videoStream->codecpar, context);
        m_picture = av_frame_alloc();
        m_picture->format = AV_PIX_FMT_YUV420P;
        m_picture->width = m_format.width;
        m_picture->height = m_format.height;
        if (av_frame_get_buffer(m_picture, 0) < 0)
            return QStringLiteral("メモリが不足しています。");
        // A 0xffRRGGBB pixel lies in memory as B, G, R, A on a little-endian machine. The size
        // stays the same; only the pixel layout changes.
        m_toYuv = sws_getContext(m_format.width, m_format.height, AV_PIX_FMT_BGRA, m_format.width, m_format.height,
                                 AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return QStringLiteral("動画を符号化できません: %1 のどれもこの FFmpeg にありません。")
        .arg(videoCodecsFor(fileName).join(QStringLiteral("、")));
}

std::optional<QString> FfmpegEncoder::openSound(const QString &fileName)
{
    for (const QString &name : soundCodecsFor(fileName)) {
        const AVCodec *codec = avcodec_find_encoder_by_name(name.toLatin1().constData());
        if (!codec)
            continue;
        AVCodecContext *context = avcodec_alloc_context3(codec);
        context->sample_fmt = sampleFormatOf(codec);
        // May differ from the mixer's rate: 44100 becomes 48000 for Opus. From here on the frames,
        // timestamps and queue count samples at the codec's rate.
        context->sample_rate = sampleRateOf(codec, m_format.sampleRate);
        av_channel_layout_default(&context->ch_layout, m_format.channels);
        context->bit_rate = SoundBitRate;
        context->time_base = AVRational{1, context->sample_rate};
        if (m_file->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            continue;
        }
        m_sound = context;
        m_soundStream = avformat_new_stream(m_file, nullptr);
        m_soundStream->time_base = context->time_base;
        avcodec_parameters_from_context(m_soundStream->codecpar, context);
        AVChannelLayout input;
        av_channel_layout_default(&input, m_format.channels);
        // From the mixer's interleaved 16-bit sound to the format and rate the codec opened with.
        if (swr_alloc_set_opts2(&m_resample, &context->ch_layout, context->sample_fmt, context->sample_rate, &input,
                                AV_SAMPLE_FMT_S16, m_format.sampleRate, 0, nullptr) < 0 ||
            swr_init(m_resample) < 0)
            return QStringLiteral("音声を変換できません。");
        // The resampler's output seldom matches the codec's frame length, so it collects here. The
        // size given is only a start, as the queue grows when written to.
        m_soundQueue = av_audio_fifo_alloc(context->sample_fmt, m_format.channels, context->sample_rate);
        // A codec that takes frames of any length reports 0; then 1024 samples are used.
        // encodeQueuedSound() reads the length back from nb_samples.
        const int frameSize = context->frame_size > 0 ? context->frame_size : 1024;
        m_soundFrame = av_frame_alloc();
        m_soundFrame->format = context->sample_fmt;
        m_soundFrame->sample_rate = context->sample_rate;
        av_channel_layout_copy(&m_soundFrame->ch_layout, &context->ch_layout);
        m_soundFrame->nb_samples = frameSize;
        if (av_frame_get_buffer(m_soundFrame, 0) < 0)
            return QStringLiteral("メモリが不足しています。");
        return std::nullopt;
    }
    return QStringLiteral("音声を符号化できません: %1 のどれもこの FFmpeg にありません。")
        .arg(soundCodecsFor(fileName).join(QStringLiteral("、")));
}

std::optional<QString> FfmpegEncoder::addFrame(const unsigned char *pixels, int bytesPerLine, std::int64_t index)
{
    if (m_failed)
        return QStringLiteral("録画は止まっています。");
    // The encoder may still hold a reference to the last picture's buffer; this gives m_picture a
    // buffer of its own before it is drawn over.
    if (av_frame_make_writable(m_picture) < 0)
        return failure(AVERROR(ENOMEM), "av_frame_make_writable");
    const std::uint8_t *const rows[1] = {pixels};
    const int strides[1] = {bytesPerLine};
    sws_scale(m_toYuv, rows, strides, 0, m_format.height, m_picture->data, m_picture->linesize);
    m_picture->pts = index;
    return encode(m_video, m_videoStream, m_picture);
}

std::optional<QString> FfmpegEncoder::addSamples(const std::int16_t *samples, int frames)
{
    if (m_failed)
        return QStringLiteral("録画は止まっています。");
    if (frames <= 0)
        return std::nullopt;
    if (auto failed = resample(samples, frames))
        return failed;
    return encodeQueuedSound(false);
}

std::optional<QString> FfmpegEncoder::flushResampler()
{
    return resample(nullptr, 0);
}

// Into the codec's format and rate, onto the queue; no samples drains what
// the resampler holds.
std::optional<QString> FfmpegEncoder::resample(const std::int16_t *samples, int frames)
{
    // An upper bound that includes the samples held back from earlier calls, so the buffer fits
    // whatever swr_convert() returns.
    const int room = swr_get_out_samples(m_resample, frames);
    if (room <= 0)
        return std::nullopt;
    std::uint8_t **converted = nullptr;
    if (av_samples_alloc_array_and_samples(&converted, nullptr, m_format.channels, room, m_sound->sample_fmt, 0) < 0)
        return failure(AVERROR(ENOMEM), "av_samples_alloc");
    const auto *input = reinterpret_cast<const std::uint8_t *>(samples);
    // A null input makes swr_convert() hand out what it holds; flushResampler() relies on this.
    const int made = swr_convert(m_resample, converted, room, samples ? &input : nullptr, frames);
    if (made > 0)
        av_audio_fifo_write(m_soundQueue, reinterpret_cast<void **>(converted), made);
    // All planes share the one block that converted[0] points to, so this and the pointer array
    // are all there is to free. It comes before the check of made, so that a failure frees them
    // too.
    av_freep(&converted[0]);
    av_freep(&converted);
    if (made < 0)
        return failure(made, "swr_convert");
    return std::nullopt;
}

// Whole frames of sound from the queue; with `all`, the rest too, made a
// whole frame with silence.
std::optional<QString> FfmpegEncoder::encodeQueuedSound(bool all)
{
    const int frameSize = m_soundFrame->nb_samples;
    // With 2500 samples queued and frames of 1024, two frames go out and 452 samples wait for the
    // next call. With `all` a third frame takes those 452 and 572 samples of silence.
    while (av_audio_fifo_size(m_soundQueue) >= frameSize || (all && av_audio_fifo_size(m_soundQueue) > 0)) {
        if (av_frame_make_writable(m_soundFrame) < 0)
            return failure(AVERROR(ENOMEM), "av_frame_make_writable");
        const int taken = av_audio_fifo_read(m_soundQueue, reinterpret_cast<void **>(m_soundFrame->data), frameSize);
        if (taken < frameSize)
            av_samples_set_silence(m_soundFrame->data, taken, frameSize - taken, m_format.channels,
                                   AVSampleFormat(m_soundFrame->format));
        // Counts samples, the sound codec's time base: 0, 1024, 2048 and so on. Gaps cannot arise,
        // since silence comes from the mix as samples too.
        m_soundFrame->pts = m_soundPts;
        m_soundPts += frameSize;
        if (auto failed = encode(m_sound, m_soundStream, m_soundFrame))
            return failed;
    }
    return std::nullopt;
}

// Sends one picture or sound frame and writes every packet the codec then has ready, which may be
// none or several. A null frame tells the codec that no more will come, and the loop then empties
// it.
std::optional<QString> FfmpegEncoder::encode(AVCodecContext *codec, AVStream *stream, AVFrame *frame)
{
    int result = avcodec_send_frame(codec, frame);
    if (result < 0 && result != AVERROR_EOF)
        return failure(result, "avcodec_send_frame");
    for (;;) {
        result = avcodec_receive_packet(codec, m_packet);
        // EAGAIN means the codec wants more input first, AVERROR_EOF that it is drained; neither
        // is a failure.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return failure(result, "avcodec_receive_packet");
        // A picture lasts a frame: the last of a fragment is not guessed.
        if (codec == m_video && m_packet->duration == 0)
            m_packet->duration = 1;
        // From codec ticks to stream ticks: in a stream counting 1/15360 s, frame 3 at 30 frames a
        // second becomes 3 * 512 = 1536.
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // The muxer orders the packets of both streams by time. It takes over the packet's data
        // and leaves m_packet blank, ready for the next turn.
        result = av_interleaved_write_frame(m_file, m_packet);
        // m_writeErrno is asked too, as a failed write need not show in this call's result.
        if (result < 0 || m_writeErrno)
            return failure(result, "av_interleaved_write_frame");
    }
}

std::optional<QString> FfmpegEncoder::finish()
{
    std::optional<QString> failed;
    // After a failure the codecs are left alone, and only the file's end is written.
    if (m_headerWritten && !m_failed) {
        // What the resampler holds back, then what the codecs hold back.
        failed = flushResampler();
        // The resampler's rest must be in the queue before the queue is emptied, and the last
        // sound frame must be sent before the sound codec is drained. The first failure skips the
        // steps after it and is the one returned.
        if (!failed)
            failed = encodeQueuedSound(true);
        if (!failed)
            failed = encode(m_video, m_videoStream, nullptr);
        if (!failed)
            failed = encode(m_sound, m_soundStream, nullptr);
    }
    // The file's end after a failure too: the fragments before it stay playable.
    if (m_headerWritten) {
        const int ended = av_write_trailer(m_file);
        // Pushes the bytes still in the buffer through writePacket(), so that m_writeErrno is up
        // to date for the check below.
        avio_flush(m_io);
        if (!failed && (ended < 0 || m_writeErrno))
            failed = failure(ended, "av_write_trailer");
    }
    if (m_fd >= 0) {
        if ((::fsync(m_fd) != 0 || ::close(m_fd) != 0) && !failed)
            failed = SystemError::ofErrno(errno).description();
        m_fd = -1;
    }
    release();
    return failed;
}

// Shared by finish() and the destructor, and also clears up after an open() that stopped halfway.
// Each pointer is null afterwards, so a second call finds nothing to free.
void FfmpegEncoder::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_sound);
    av_frame_free(&m_picture);
    av_frame_free(&m_soundFrame);
    av_packet_free(&m_packet);
    sws_freeContext(m_toYuv);
    m_toYuv = nullptr;
    swr_free(&m_resample);
    if (m_soundQueue)
        av_audio_fifo_free(m_soundQueue);
    m_soundQueue = nullptr;
    // With custom output avformat_free_context() does not free the I/O context, so the buffer and
    // the context are freed here, buffer first because it is reached through the context.
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_file)
        avformat_free_context(m_file);
    m_file = nullptr;
    m_headerWritten = false;
}
