#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Writes the little-endian fields of the program's stored formats, the
// counterpart of LeReader.
class LeWriter
{
public:
    void u16(std::uint16_t value);
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void i32(std::int32_t value);
    void bytes(const QByteArray &bytes) { m_data += bytes; }
    // A 16-bit byte count and the bytes; more than 65,535 bytes are cut there.
    void text16Bytes(const QByteArray &bytes);
    // The text in code page 932. A text that code page 932 cannot hold, or
    // that is too long for its count, is written empty (false): a stored text
    // is never silently changed.
    bool text16(const QString &text);

    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};
