#pragma once

#include "record/SoundMix.h"
#include "record/VideoFormat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class EncodeQueue;
class VideoEncoder;
class WakeTimer;

// A recording of the board: a picture for every frame's time and the
// program's own sounds (the mix tap) mixed on the same time line, into a
// video file. The clock is the wake timer's: pictures are made for
// the frames' times, frame after frame, not taken when the wall clock
// happens to allow, so a busy moment repeats a picture rather than losing a
// frame, and a run at ×60 is recorded at ×60.
//
// The file is written beside its target (NAME.part) and put in place when
// the recording ends: on stop, at the program's end, and when writing fails
// (a full disk), whose message says so; what was written stays playable.
class Recorder
{
public:
    // The board as shown now, at the format's size: rows of 0xffRRGGBB pixels.
    struct Picture
    {
        QByteArray pixels;
        int bytesPerLine = 0;
    };
    using Grab = std::function<Picture()>;

    // How far behind the pictures the sound is mixed while recording: a sound
    // started on another thread is told a moment after it starts, and must
    // find its place not yet mixed.
    static constexpr std::int64_t SoundLagMs = 200;

    explicit Recorder(WakeTimer &timer);
    ~Recorder();

    // Starts recording into `target` through `encoder`. The reason when it
    // cannot (a target that is no plain file, a file the encoder cannot
    // make); nothing is left behind then.
    std::optional<QString> start(std::unique_ptr<VideoEncoder> encoder, const QString &target,
                                 const VideoFormat &format, Grab grab);
    // What the user is told when a recording ends: where the file is, or
    // what failed.
    struct Ending
    {
        QString message;
        bool failed = false;
    };
    // Ends the recording and puts the file in place.
    Ending stop();

    bool isRecording() const { return m_queue != nullptr; }
    const QString &target() const { return m_target; }
    // Frames made so far; the recording's length is frames / rate.
    std::int64_t frames() const { return m_nextFrame; }

    // Called after each frame's picture is taken: the place to look whether a
    // headless run has ended.
    void setOnFrame(std::function<void()> onFrame) { m_onFrame = std::move(onFrame); }
    // Called when a failure (a full disk) ended the recording by itself, with
    // the message stop() would have given.
    void setOnFailed(std::function<void(const Ending &)> onFailed) { m_onFailed = std::move(onFailed); }

    // The name a recording is written under until it ends.
    static QString partName(const QString &target);

private:
    void tick();
    void mixSoundTo(std::int64_t soundFrame);
    std::int64_t soundFrameAt(std::int64_t ms) const;
    void scheduleNextFrame(std::int64_t elapsedMs);
    std::int64_t frameTimeMs(std::int64_t index) const;
    Ending end();

    WakeTimer &m_timer;
    std::unique_ptr<EncodeQueue> m_queue;
    std::optional<SoundMix> m_sound;
    VideoFormat m_format;
    Grab m_grab;
    QString m_target;
    QString m_description;
    std::int64_t m_startMs = 0;
    std::int64_t m_nextFrame = 0;
    std::function<void()> m_onFrame;
    std::function<void(const Ending &)> m_onFailed;
};
