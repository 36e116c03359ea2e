#include "operation/FareFile.h"


std::uint16_t FareFileReader::readU16()
{
    const QByteArray raw = readBytes(2);
    unsigned char b[2] = {0, 0};
    for (qsizetype i = 0; i < raw.size(); ++i)
        b[i] = static_cast<unsigned char>(raw[i]);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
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
