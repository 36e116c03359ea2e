/*
 * Feeds a video encoder from a queue on a thread of its own. addFrame and addSamples push jobs;
 * run takes them out in the same order and encodes them outside the lock, so callers can queue
 * meanwhile. One mutex guards the shared state, and one condition variable wakes both sides.
 */
#include "record/EncodeQueue.h"

// m_thread is declared last, so the other members are ready before run starts.
EncodeQueue::EncodeQueue(std::unique_ptr<VideoEncoder> encoder, int channels)
    : m_encoder(std::move(encoder)), m_channels(channels), m_thread([this] { run(); })
{
}

EncodeQueue::~EncodeQueue()
{
    finish();
}

void EncodeQueue::addFrame(const QByteArray &pixels, int bytesPerLine, std::int64_t index)
{
    push(Job{pixels, bytesPerLine, index, {}});
}

void EncodeQueue::addSamples(std::vector<std::int16_t> samples)
{
    if (!samples.empty())
        push(Job{{}, 0, -1, std::move(samples)});
}

void EncodeQueue::push(Job job)
{
    std::unique_lock lock(m_mutex);
    if (job.index >= 0) {
        // Only pictures wait: with 90 not yet encoded, the next blocks until one is done or a
        // failure is set.
        m_changed.wait(lock, [this] { return m_queuedFrames < MaxQueuedFrames || !m_failure.isEmpty(); });
        ++m_queuedFrames;
    }
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

QString EncodeQueue::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

QString EncodeQueue::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    // The thread has ended, so no lock is needed.
    return m_failure;
}

void EncodeQueue::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_jobs.empty() || m_ending; });
            // Checked before m_ending matters, so queued jobs are still encoded after finish is
            // called.
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        encode(job);
        if (job.index >= 0) {
            const std::lock_guard lock(m_mutex);
            --m_queuedFrames;
            m_changed.notify_all();
        }
    }
    // The file is ended after a failure too: what was written stays playable.
    const std::optional<QString> ended = m_encoder->finish();
    const std::lock_guard lock(m_mutex);
    if (ended && m_failure.isEmpty())
        m_failure = *ended;
}

void EncodeQueue::encode(const Job &job)
{
    // After a failure jobs are still taken out, unencoded, so the picture count keeps falling.
    if (!failure().isEmpty())
        return;
    const std::optional<QString> failed =
        job.index >= 0
            ? m_encoder->addFrame(reinterpret_cast<const unsigned char *>(job.pixels.constData()), job.bytesPerLine,
                                  job.index)
            : m_encoder->addSamples(job.samples.data(), int(job.samples.size()) / m_channels);
    if (failed) {
        const std::lock_guard lock(m_mutex);
        m_failure = *failed;
        m_changed.notify_all();
    }
}
