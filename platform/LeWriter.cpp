/*
 * Appends fields to one growing buffer, low byte first, with the wider ones built on u16().
 */
#include "platform/LeWriter.h"

#include "platform/Cp932.h"

#include <limits>

void LeWriter::u16(std::uint16_t value)
{
    m_data.append(static_cast<char>(value & 0xFF));
    m_data.append(static_cast<char>(value >> 8));
}

void LeWriter::i32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // The low half goes first: 0x12345678 is stored as 78 56 34 12.
    u16(static_cast<std::uint16_t>(bits & 0xFFFF));
    u16(static_cast<std::uint16_t>(bits >> 16));
}

void LeWriter::text16Bytes(const QByteArray &bytes)
{
    const qsizetype count = std::min<qsizetype>(bytes.size(), std::numeric_limits<std::uint16_t>::max());
    u16(static_cast<std::uint16_t>(count));
    m_data.append(bytes.constData(), count);
}

bool LeWriter::text16(const QString &text)
{
    // Tested before encoding, because encode() would put '?' for what doesn't fit.
    if (!Cp932::canEncode(text)) {
        u16(0);
        return false;
    }
    const QByteArray bytes = Cp932::encode(text);
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        // The zero count keeps the field's place for the reader.
        u16(0);
        return false;
    }
    text16Bytes(bytes);
    return true;
}
