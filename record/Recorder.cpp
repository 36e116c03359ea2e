/*
 * Runs a recording on the wake timer's clock: start() opens the encoder on a part file and hands
 * it to an EncodeQueue, and tick() then wakes for the next frame, mixes sound, grabs a picture and
 * queues both. Sound comes as events from the MixTap, stamped in milliseconds since the start, and
 * passes through SoundMix. m_queue doubles as the sign that a recording runs, so end() resets it
 * before the ending is reported. stop(), the destructor and a failed queue all go through end(),
 * which finishes the file and renames it to its target.
 */
#include "record/Recorder.h"

#include "platform/MixTap.h"
#include "platform/WakeTimer.h"
#include "record/EncodeQueue.h"
#include "record/VideoEncoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The file a target names: itself, or the file its links lead to; empty when
// something that is no plain file stands there.
QString plainFileOf(const QString &target)
{
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well; a
    // name where nothing stands is a new file and is used as given.
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return target;
    if (info.isSymLink() && !info.exists())
        return QString(); // a dangling link or a loop
    if (!info.isFile())
        return QString();
    // The rename in end() would replace a link itself, so the file behind it is made the target.
    return info.isSymLink() ? info.canonicalFilePath() : target;
}

QString seconds(std::int64_t frames, int rate)
{
    return QString::number(double(frames) / rate, 'f', 1);
}

} // namespace

Recorder::Recorder(WakeTimer &timer) : m_timer(timer) {}

Recorder::~Recorder()
{
    if (isRecording())
        stop();
}

QString Recorder::partName(const QString &target)
{
    return target + QStringLiteral(".part");
}

std::optional<QString> Recorder::start(std::unique_ptr<VideoEncoder> encoder, const QString &target,
                                       const VideoFormat &format, Grab grab)
{
    if (isRecording())
        return QStringLiteral("録画中です。");
    const QString file = plainFileOf(target);
    if (file.isEmpty())
        return QStringLiteral("%1 は普通のファイルではないので、録画を書けません。").arg(QDir::toNativeSeparators(target));
    if (const std::optional<QString> failed = encoder->open(partName(file), format)) {
        QFile::remove(partName(file));
        return failed;
    }
    // Read now, as the encoder moves into the queue below.
    m_description = encoder->description();
    m_format = format;
    m_grab = std::move(grab);
    m_target = file;
    m_sound.emplace(format.channels);
    m_nextFrame = 0;
    m_queue = std::make_unique<EncodeQueue>(std::move(encoder), format.channels);
    // The tap's clock counts from m_startMs, so this is set before the tap opens.
    m_startMs = m_timer.nowMs();
    MixTap::instance().open([this] { return m_timer.nowMs() - m_startMs; });
    // Frame 0 is due at 0 ms and is taken here, so m_onFrame or m_onFailed may run before start()
    // returns.
    tick();
    return std::nullopt;
}

// At 30 frames a second frame 1 lies at 33.3 ms and gives 34; a wake at 33 would compute 33 * 30 /
// 1000 = 0 and find no new frame due.
std::int64_t Recorder::frameTimeMs(std::int64_t index) const
{
    // Rounded up: a frame is taken once its time has come.
    return (index * 1000 + m_format.framesPerSecond - 1) / m_format.framesPerSecond;
}

void Recorder::tick()
{
    const std::int64_t elapsed = m_timer.nowMs() - m_startMs;
    mixSoundTo(soundFrameAt(elapsed - SoundLagMs));
    // The + 1 counts frame 0: 100 ms at 30 frames a second gives 3 + 1 = 4, frames 0 to 3. After a
    // late wake the one picture grabbed below fills all frames missed.
    const std::int64_t due = elapsed * m_format.framesPerSecond / 1000 + 1;
    if (due > m_nextFrame) {
        const Picture picture = m_grab();
        while (m_nextFrame < due)
            m_queue->addFrame(picture.pixels, picture.bytesPerLine, m_nextFrame++);
    }
    if (!m_queue->failure().isEmpty()) {
        const Ending ending = end();
        if (m_onFailed)
            m_onFailed(ending);
        return;
    }
    // Armed before m_onFrame runs, so that a stop() made there cancels this wake.
    scheduleNextFrame(elapsed);
    // Last: what it does may end the recording.
    if (m_onFrame)
        m_onFrame();
}

void Recorder::scheduleNextFrame(std::int64_t elapsedMs)
{
    m_timer.wakeIn(std::max<std::int64_t>(frameTimeMs(m_nextFrame) - elapsedMs, 0), [this] { tick(); });
}

std::int64_t Recorder::soundFrameAt(std::int64_t ms) const
{
    return ms * m_format.sampleRate / 1000;
}

void Recorder::mixSoundTo(std::int64_t soundFrame)
{
    // Events go in before rendering, since SoundMix cannot place a sound in frames it has already
    // made.
    for (MixTap::Event &event : MixTap::instance().take()) {
        if (event.samples)
            m_sound->start(event.channel, std::move(event.samples), soundFrameAt(event.atMs));
        else
            m_sound->halt(event.channel, soundFrameAt(event.atMs));
    }
    // In the first 200 ms the lag makes soundFrame negative (-8820 at 0 ms and 44100 Hz), and
    // nothing is rendered yet.
    if (soundFrame > m_sound->framesMade())
        m_queue->addSamples(m_sound->renderTo(soundFrame));
}

Recorder::Ending Recorder::stop()
{
    if (!isRecording())
        return {};
    return end();
}

Recorder::Ending Recorder::end()
{
    m_timer.cancel();
    // The sound as long as the pictures, to the sample.
    mixSoundTo(m_nextFrame * m_format.sampleRate / m_format.framesPerSecond);
    // Closed only after mixSoundTo() has taken the last events.
    MixTap::instance().close();
    const QString failure = m_queue->finish();
    m_queue.reset();
    m_grab = {};
    const QString part = partName(m_target);
    const QString shown = QDir::toNativeSeparators(m_target);
    // Done after a failed encode too, so that what was written stands under the name the user
    // chose.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        return {QStringLiteral("録画を %1 に置けませんでした（%2）。録画は %3 に残っています。")
                    .arg(shown, why, QDir::toNativeSeparators(part)),
                true};
    }
    if (!failure.isEmpty())
        return {QStringLiteral("録画を止めました: %1\nそこまでの録画（%2 秒）は %3 にあります。")
                    .arg(failure, seconds(m_nextFrame, m_format.framesPerSecond), shown),
                true};
    return {QStringLiteral("録画を保存しました: %1（%2 秒、%3）")
                .arg(shown, seconds(m_nextFrame, m_format.framesPerSecond), m_description),
            false};
}
