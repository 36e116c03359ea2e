#pragma once

#include "record/VideoEncoder.h"

#include <QFile>

#include <mutex>
#include <optional>
#include <vector>

// What an encoder was handed, for a test to look at once the recording has
// ended; it makes the file it is opened on, and fails as it is told to.
struct EncoderLog
{
    std::mutex mutex;
    QString openedFile;
    VideoFormat format;
    std::vector<std::int64_t> frameIndices;
    std::vector<QByteArray> framePixels;
    std::vector<std::int16_t> samples;
    bool finished = false;
    // Fails each frame from this one on (counted from 0), or never.
    std::optional<std::int64_t> failFromFrame;
};

class FakeEncoder : public VideoEncoder
{
public:
    explicit FakeEncoder(EncoderLog &log) : m_log(log) {}

    std::optional<QString> open(const QString &fileName, const VideoFormat &format) override
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot make %1").arg(fileName);
        file.write("video");
        const std::lock_guard lock(m_log.mutex);
        m_log.openedFile = fileName;
        m_log.format = format;
        return std::nullopt;
    }
    QString description() const override { return QStringLiteral("fake"); }
    std::optional<QString> addFrame(const unsigned char *pixels, int bytesPerLine, std::int64_t index) override
    {
        const std::lock_guard lock(m_log.mutex);
        if (m_log.failFromFrame && index >= *m_log.failFromFrame)
            return QStringLiteral("ディスクの空き容量が不足しています。");
        m_log.frameIndices.push_back(index);
        m_log.framePixels.emplace_back(reinterpret_cast<const char *>(pixels), bytesPerLine * m_log.format.height);
        return std::nullopt;
    }
    std::optional<QString> addSamples(const std::int16_t *samples, int frames) override
    {
        const std::lock_guard lock(m_log.mutex);
        m_log.samples.insert(m_log.samples.end(), samples, samples + std::size_t(frames) * m_log.format.channels);
        return std::nullopt;
    }
    std::optional<QString> finish() override
    {
        const std::lock_guard lock(m_log.mutex);
        m_log.finished = true;
        return std::nullopt;
    }

private:
    EncoderLog &m_log;
};
