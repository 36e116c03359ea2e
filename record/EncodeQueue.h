#pragma once

#include "record/VideoEncoder.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The encoder's own thread: pictures and sound are queued in the order they
// belong in the file and encoded there, so that the board's thread only
// takes pictures. The queue holds a bounded number of pictures; past that
// the one who queues waits, and nothing is ever dropped.
class EncodeQueue
{
public:
    static constexpr std::size_t MaxQueuedFrames = 90;

    EncodeQueue(std::unique_ptr<VideoEncoder> encoder, int channels);
    ~EncodeQueue();

    // `pixels` is shared, not copied: a picture queued for several frames is held once.
    void addFrame(const QByteArray &pixels, int bytesPerLine, std::int64_t index);
    void addSamples(std::vector<std::int16_t> samples);

    // The first failure of the encoder, empty while there is none.
    QString failure() const;
    // Encodes what is queued, ends the file and the thread. The first
    // failure of all, the file's end included; empty when none.
    QString finish();

private:
    struct Job
    {
        QByteArray pixels;
        int bytesPerLine = 0;
        std::int64_t index = -1; // -1: sound
        std::vector<std::int16_t> samples;
    };

    void push(Job job);
    void run();
    void encode(const Job &job);

    std::unique_ptr<VideoEncoder> m_encoder;
    int m_channels;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::size_t m_queuedFrames = 0;
    bool m_ending = false;
    QString m_failure;
    std::thread m_thread;
};
