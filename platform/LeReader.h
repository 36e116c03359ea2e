#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>

class QIODevice;

// Reads the little-endian fields of the program's stored formats (fare
// files, settings, plug-in records). They share one rule: reading past the
// end is no error; a number there reads as 0, a text as empty, and bytes
// arrive only as far as the input goes. complete() tells afterwards whether
// every read was whole.
//
// Over a device the reader streams in blocks, so a large file costs only
// what is read of it.
class LeReader
{
public:
    explicit LeReader(const QByteArray &bytes);
    explicit LeReader(QIODevice &device);

    std::uint16_t u16()
    {
        // Most fields lie whole in the buffer; only the others take the long way.
        if (m_buffer.size() - m_next < 2)
            return u16PastBuffer();
        const auto *at = reinterpret_cast<const unsigned char *>(m_buffer.constData()) + m_next;
        m_next += 2;
        m_position += 2;
        return static_cast<std::uint16_t>(at[0] | at[1] << 8);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    // As many 16-bit numbers as `out` holds, in order, each as i16() reads it.
    void i16s(std::span<std::int16_t> out);
    std::int32_t i32();
    QByteArray bytes(qsizetype count);
    // A 16-bit byte count, then that many code page 932 bytes.
    QByteArray text16Bytes() { return bytes(u16()); }
    QString text16();

    bool complete() const { return m_complete; }
    // False when the device reported an error while reading.
    bool deviceFailed() const { return m_deviceFailed; }
    qint64 position() const { return m_position; }
    // Nothing is left to read (or a read already went past the end).
    bool atEnd() const;
    // The bytes not yet read.
    qint64 bytesLeft() const;

private:
    bool fill(qsizetype wanted);
    std::uint16_t u16PastBuffer();
    unsigned byte();

    QIODevice *m_device = nullptr;
    QByteArray m_buffer;
    qsizetype m_next = 0;
    qint64 m_position = 0;
    bool m_complete = true;
    bool m_deviceFailed = false;
    bool m_deviceDry = false;
};
