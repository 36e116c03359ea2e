#include "platform/LeReader.h"

#include "platform/Cp932.h"

#include <QFileDevice>
#include <QIODevice>

namespace {
constexpr qint64 kBlock = 64 * 1024;
// A file is taken in with one read when it is no larger than this, and in
// reads of this size otherwise.
constexpr qint64 kLargestRead = 4 * 1024 * 1024;
}

LeReader::LeReader(const QByteArray &bytes) : m_buffer(bytes)
{
}

LeReader::LeReader(QIODevice &device) : m_device(&device)
{
}

// Makes `wanted` bytes available from m_next on, as far as the input has them.
bool LeReader::fill(qsizetype wanted)
{
    if (m_buffer.size() - m_next >= wanted)
        return true;
    // Once the device has run dry it is not asked again: a count far beyond
    // the records then costs no reads at all.
    if (!m_device || m_deviceDry)
        return false;
    m_buffer.remove(0, m_next);
    m_next = 0;
    while (m_buffer.size() < wanted) {
        const qint64 chunk = std::max({kBlock, qint64(wanted - m_buffer.size()),
                                       std::min(m_device->bytesAvailable(), kLargestRead)});
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + chunk);
        const qint64 got = m_device->read(m_buffer.data() + had, chunk);
        m_buffer.resize(had + std::max<qint64>(got, 0));
        if (got <= 0) {
            m_deviceDry = true;
            const auto *file = qobject_cast<const QFileDevice *>(m_device);
            if (file && file->error() != QFileDevice::NoError)
                m_deviceFailed = true;
            return false;
        }
    }
    return true;
}

unsigned LeReader::byte()
{
    return static_cast<unsigned char>(m_buffer.constData()[m_next++]);
}

std::uint16_t LeReader::u16PastBuffer()
{
    if (!fill(2)) {
        m_complete = false;
        const qsizetype left = m_buffer.size() - m_next;
        m_position += left;
        const unsigned low = left > 0 ? byte() : 0;
        return static_cast<std::uint16_t>(low);
    }
    m_position += 2;
    const unsigned low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
}

void LeReader::i16s(std::span<std::int16_t> out)
{
    const qsizetype wanted = 2 * qsizetype(out.size());
    if (!fill(wanted)) {
        // Cut off by the end: field by field, as far as the bytes go.
        for (std::int16_t &value : out)
            value = i16();
        return;
    }
    const auto *at = reinterpret_cast<const unsigned char *>(m_buffer.constData()) + m_next;
    for (std::int16_t &value : out) {
        value = static_cast<std::int16_t>(at[0] | at[1] << 8);
        at += 2;
    }
    m_next += wanted;
    m_position += wanted;
}

std::int32_t LeReader::i32()
{
    const std::uint32_t low = u16();
    const std::uint32_t high = u16();
    return static_cast<std::int32_t>(low | high << 16);
}

QByteArray LeReader::bytes(qsizetype count)
{
    if (count <= 0)
        return {};
    if (!fill(count))
        m_complete = false;
    const qsizetype available = std::min(count, m_buffer.size() - m_next);
    QByteArray out = m_buffer.mid(m_next, available);
    m_next += available;
    m_position += available;
    return out;
}

bool LeReader::atEnd() const
{
    return !m_complete || m_deviceFailed || bytesLeft() == 0;
}

qint64 LeReader::bytesLeft() const
{
    const qint64 buffered = m_buffer.size() - m_next;
    return buffered + (m_device && !m_deviceDry ? m_device->bytesAvailable() : 0);
}

QString LeReader::text16()
{
    return Cp932::decode(text16Bytes());
}
