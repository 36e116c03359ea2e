/*
 * Opens a media file, decodes its streams to the end and gathers what a test can measure. read()
 * makes a decoder for each stream that has one, feeds it packets in file order and empties it
 * after each packet, then flushes all decoders for the frames they still hold. Pictures are turned
 * into plain 32-bit rows, while sound is reduced to a frame count and a peak for each tenth of a
 * second. A file that cannot be opened gives an object whose opened is false.
 */
#pragma once

// A video file read back through FFmpeg's libraries, as a player reads it:
// its streams, its length, every picture decoded to 0xffRRGGBB and every
// sound sample decoded, for tests to compare with what was recorded.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct VideoFile
{
    bool opened = false;
    QString videoCodec;
    QString soundCodec;
    // Stays 0 when the container does not tell its length.
    double durationSeconds = 0;
    int width = 0;
    int height = 0;
    // Filled even when the pictures themselves are not kept, so its size is the count of decoded
    // pictures.
    std::vector<double> frameSeconds;      // each picture's time, in order
    std::vector<QByteArray> pictures;      // width * height * 4 bytes each
    std::int64_t soundFrames = 0;          // decoded, at the stream's rate
    int soundRate = 0;
    std::vector<float> soundPeaks;         // per 1/10 s, 0 .. 1, from the first channel

    // Pass false for keepPictures on long files: a picture takes width * height * 4 bytes, and
    // they are all held at once.
    static VideoFile read(const QString &fileName, bool keepPictures = true)
    {
        VideoFile file;
        // The level is global to the process, so it stays quiet after this call too.
        av_log_set_level(AV_LOG_QUIET); // a cut file is read as far as it goes, without complaint
        AVFormatContext *format = nullptr;
        // On failure avformat_open_input frees the context itself, so nothing is left to close
        // here.
        if (avformat_open_input(&format, fileName.toLocal8Bit().constData(), nullptr, nullptr) < 0)
            return file;
        if (avformat_find_stream_info(format, nullptr) < 0) {
            avformat_close_input(&format);
            return file;
        }
        file.opened = true;
        file.durationSeconds = format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
        // Indexed by stream number; an entry stays null where no decoder exists, and the loops
        // below skip it.
        std::vector<AVCodecContext *> decoders(format->nb_streams, nullptr);
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVCodecParameters *parameters = format->streams[i]->codecpar;
            const AVCodec *codec = avcodec_find_decoder(parameters->codec_id);
            if (!codec)
                continue;
            decoders[i] = avcodec_alloc_context3(codec);
            avcodec_parameters_to_context(decoders[i], parameters);
            avcodec_open2(decoders[i], codec, nullptr);
            if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
                file.videoCodec = QString::fromLatin1(codec->name);
                file.width = parameters->width;
                file.height = parameters->height;
            } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
                file.soundCodec = QString::fromLatin1(codec->name);
                file.soundRate = parameters->sample_rate;
            }
        }
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        SwsContext *toRgb = nullptr;
        // Takes all the frames a decoder has ready. One packet may yield none, one or several, so
        // this runs until the decoder asks for more input or reports its end. The frame and the
        // converter are shared by all streams.
        auto drain = [&](unsigned stream) {
            AVCodecContext *decoder = decoders[stream];
            while (avcodec_receive_frame(decoder, frame) == 0) {
                const AVRational base = format->streams[stream]->time_base;
                if (decoder->codec_type == AVMEDIA_TYPE_VIDEO) {
                    // Timestamps count in the stream's own time base, so the product is in
                    // seconds.
                    file.frameSeconds.push_back(frame->best_effort_timestamp * av_q2d(base));
                    if (keepPictures) {
                        // The converter is made anew only when the size or pixel format changes.
                        // BGRA in memory reads as 0xAARRGGBB in a little-endian 32-bit word, which
                        // is the form the tests draw in.
                        toRgb = sws_getCachedContext(toRgb, frame->width, frame->height, AVPixelFormat(frame->format),
                                                     frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr,
                                                     nullptr, nullptr);
                        QByteArray rgb(frame->width * frame->height * 4, 0);
                        std::uint8_t *rows[1] = {reinterpret_cast<std::uint8_t *>(rgb.data())};
                        // The rows are packed without padding, unlike the decoder's, whose
                        // linesize may be wider than the picture.
                        const int strides[1] = {frame->width * 4};
                        sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, rows, strides);
                        file.pictures.push_back(rgb);
                    }
                } else if (decoder->codec_type == AVMEDIA_TYPE_AUDIO) {
                    addSound(file, frame);
                }
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            const unsigned stream = unsigned(packet->stream_index);
            // A packet the decoder rejects is passed over and reading goes on, so a damaged spot
            // does not end the whole read.
            if (stream < decoders.size() && decoders[stream] && avcodec_send_packet(decoders[stream], packet) >= 0)
                drain(stream);
            av_packet_unref(packet);
        }
        for (unsigned i = 0; i < decoders.size(); ++i) {
            if (!decoders[i])
                continue;
            // A null packet marks the end of input and makes the decoder release the frames it was
            // holding back. Without it the last pictures or sound frames would be missing.
            avcodec_send_packet(decoders[i], nullptr);
            drain(i);
            avcodec_free_context(&decoders[i]);
        }
        // Does nothing when no picture was converted, since the pointer is then null.
        sws_freeContext(toRgb);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avformat_close_input(&format);
        return file;
    }

private:
    // Planar formats (the ones ending in P) keep each channel in its own plane, so data[0] is the
    // first channel and the step is 1. Packed formats interleave the channels, so the step is
    // their number: stereo reads 0, 2, 4 and so on. Samples of other formats count towards the
    // length but leave the peak at 0.
    static void addSound(VideoFile &file, const AVFrame *frame)
    {
        for (int i = 0; i < frame->nb_samples; ++i) {
            float value = 0;
            switch (frame->format) {
            case AV_SAMPLE_FMT_FLTP:
            case AV_SAMPLE_FMT_FLT: value = reinterpret_cast<const float *>(frame->data[0])[i * (frame->format == AV_SAMPLE_FMT_FLT ? frame->ch_layout.nb_channels : 1)]; break;
            case AV_SAMPLE_FMT_S16P:
            case AV_SAMPLE_FMT_S16: value = reinterpret_cast<const std::int16_t *>(frame->data[0])[i * (frame->format == AV_SAMPLE_FMT_S16 ? frame->ch_layout.nb_channels : 1)] / 32768.0f; break;
            default: break;
            }
            // At 44100 a second, frame 4409 falls in tenth 0 and frame 4410 in tenth 1. The lower
            // bound of 1 keeps a missing rate from dividing by zero.
            const std::size_t tenth = std::size_t((file.soundFrames + i) * 10 / std::max(frame->sample_rate, 1));
            if (file.soundPeaks.size() <= tenth)
                file.soundPeaks.resize(tenth + 1, 0.0f);
            file.soundPeaks[tenth] = std::max(file.soundPeaks[tenth], std::abs(value));
        }
        // Added after the loop, which needs the count of the frames before this one to place its
        // samples.
        file.soundFrames += frame->nb_samples;
    }
};
