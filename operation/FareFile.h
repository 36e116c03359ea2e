#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

// The ".hy3" fare file: a signed 16-bit record count, then one record per
// stop, all little-endian:
//   u16 L, L bytes of name (code page 932), i16 ticket number, 150 x i16 columns.
struct FareRecord
{
    QByteArray name; // code page 932 bytes
    std::int16_t ticketNumber = 0;
    std::array<std::int16_t, 150> columns{};

    bool operator==(const FareRecord &) const = default;
};

// Reads a fare file held in memory. Reading past the end is no error: the
// missing bytes read as zeros and a missing name as empty, as the program
// has always treated short files.
class FareFileReader
{
public:
    explicit FareFileReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    std::int16_t readCount();
    FareRecord readRecord();

    // False once a read has gone past the end of the bytes.
    bool complete() const { return m_complete; }
    qsizetype position() const { return m_position; }
    qsizetype size() const { return m_bytes.size(); }

private:
    std::uint16_t readU16();
    QByteArray readBytes(qsizetype count);

    QByteArray m_bytes;
    qsizetype m_position = 0;
    bool m_complete = true;
};

namespace FareFile {

constexpr qsizetype recordSize(qsizetype nameBytes) { return 304 + nameBytes; }

// The file bytes for these records, with their number as the count.
QByteArray encode(const QList<FareRecord> &records);

} // namespace FareFile
