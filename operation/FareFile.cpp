#include "operation/FareFile.h"

namespace {

std::uint16_t u16At(const QByteArray &bytes, qsizetype i)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i])
                                      | (static_cast<unsigned char>(bytes[i + 1]) << 8));
}

// Ticket number and the 150 columns that follow the name.
constexpr qint64 kNumbersSize = 2 + 2 * 150;

} // namespace

FareFileReader::FareFileReader(QIODevice &device) : m_device(&device) {}

FareFileReader::FareFileReader(const QByteArray &bytes)
    : m_buffer(std::make_unique<QBuffer>()), m_device(m_buffer.get())
{
    m_buffer->setData(bytes);
    m_buffer->open(QIODevice::ReadOnly);
}

FareFileReader::~FareFileReader() = default;

bool FareFileReader::atEnd() const
{
    return !m_complete || m_failed || m_device->atEnd();
}

qint64 FareFileReader::bytesLeft() const
{
    return m_complete && !m_failed ? m_device->bytesAvailable() : 0;
}

QByteArray FareFileReader::readBytes(qint64 count)
{
    QByteArray out;
    if (m_complete && !m_failed) {
        out = m_device->read(count);
        if (out.isNull() && count > 0 && !m_device->atEnd())
            m_failed = true;
    }
    m_position += out.size();
    if (out.size() < count) {
        m_complete = false;
        out.append(count - out.size(), '\0');
    }
    return out;
}

std::int16_t FareFileReader::readCount()
{
    return static_cast<std::int16_t>(u16At(readBytes(2), 0));
}

FareRecord FareFileReader::readRecord()
{
    FareRecord record;
    const qint64 before = m_position;
    const std::uint16_t nameLength = u16At(readBytes(2), 0);
    record.name = readBytes(nameLength);
    // A name cut off by the end is as long as the bytes that are there.
    record.name.truncate(std::max<qint64>(0, m_position - before - 2));
    const QByteArray numbers = readBytes(kNumbersSize);
    record.ticketNumber = static_cast<std::int16_t>(u16At(numbers, 0));
    for (std::size_t c = 0; c < record.columns.size(); ++c)
        record.columns[c] = static_cast<std::int16_t>(u16At(numbers, 2 + 2 * static_cast<qsizetype>(c)));
    return record;
}

namespace FareFile {

QByteArray encode(const QList<FareRecord> &records)
{
    QByteArray out;
    auto put16 = [&out](std::uint16_t v) {
        out.append(static_cast<char>(v & 0xFF));
        out.append(static_cast<char>(v >> 8));
    };
    put16(static_cast<std::uint16_t>(records.size()));
    for (const FareRecord &r : records) {
        put16(static_cast<std::uint16_t>(r.name.size()));
        out.append(r.name);
        put16(static_cast<std::uint16_t>(r.ticketNumber));
        for (std::int16_t c : r.columns)
            put16(static_cast<std::uint16_t>(c));
    }
    return out;
}

} // namespace FareFile
