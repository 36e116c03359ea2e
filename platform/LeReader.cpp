#include "platform/LeReader.h"

#include "platform/Cp932.h"

#include <QFileDevice>
#include <QIODevice>

namespace {
constexpr qint64 kBlock = 64 * 1024;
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
        const QByteArray more = m_device->read(std::max<qint64>(kBlock, wanted - m_buffer.size()));
        if (more.isEmpty()) {
            m_deviceDry = true;
            const auto *file = qobject_cast<const QFileDevice *>(m_device);
            if (file && file->error() != QFileDevice::NoError)
                m_deviceFailed = true;
            return false;
        }
        m_buffer += more;
    }
    return true;
}

unsigned LeReader::byte()
{
    return static_cast<unsigned char>(m_buffer[m_next++]);
}

std::uint16_t LeReader::u16()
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
