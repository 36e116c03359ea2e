#include "operation/FareFile.h"


std::uint16_t FareFileReader::readU16()
{
    // Read in place: this runs 152 times a record.
    auto byteAt = [this](qsizetype i) {
        return i < m_bytes.size() ? static_cast<unsigned char>(m_bytes[i]) : 0u;
    };
    if (m_position + 2 > m_bytes.size())
        m_complete = false;
    const auto value = static_cast<std::uint16_t>(byteAt(m_position) | (byteAt(m_position + 1) << 8));
    m_position = std::min(m_position + 2, m_bytes.size());
    return value;
}

QByteArray FareFileReader::readBytes(qsizetype count)
{
    const qsizetype available = std::min(count, m_bytes.size() - m_position);
    if (available < count)
        m_complete = false;
    QByteArray out = m_bytes.mid(m_position, available);
    m_position += available;
    return out;
}

std::int16_t FareFileReader::readCount()
{
    return static_cast<std::int16_t>(readU16());
}

FareRecord FareFileReader::readRecord()
{
    FareRecord record;
    const std::uint16_t nameLength = readU16();
    record.name = readBytes(nameLength);
    record.ticketNumber = static_cast<std::int16_t>(readU16());
    for (std::int16_t &column : record.columns)
        column = static_cast<std::int16_t>(readU16());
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
