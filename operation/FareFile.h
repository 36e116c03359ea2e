#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <array>
#include <cstdint>
#include <memory>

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

// Reads a fare file record by record from a device, so that a file costs
// only what its records need. Reading past the end is no error: the missing
// bytes read as zeros and a missing name as empty, as the program has always
// treated short files. Once past the end nothing more is read, so a count
// far beyond the file's records costs no more than the file.
class FareFileReader
{
public:
    explicit FareFileReader(QIODevice &device);
    // Reads bytes held in memory.
    explicit FareFileReader(const QByteArray &bytes);
    ~FareFileReader();
    FareFileReader(const FareFileReader &) = delete;
    FareFileReader &operator=(const FareFileReader &) = delete;

    std::int16_t readCount();
    FareRecord readRecord();

    // False once a read has gone past the end of the bytes.
    bool complete() const { return m_complete; }
    // True when the device could not be read (not the same as its end).
    bool failed() const { return m_failed; }
    // No byte is left to read.
    bool atEnd() const;
    qint64 position() const { return m_position; }
    qint64 bytesLeft() const;

private:
    // Reads exactly `count` bytes, zero-filled past the end.
    QByteArray readBytes(qint64 count);

    std::unique_ptr<QBuffer> m_buffer;
    QIODevice *m_device;
    qint64 m_position = 0;
    bool m_complete = true;
    bool m_failed = false;
};

namespace FareFile {

constexpr qsizetype recordSize(qsizetype nameBytes) { return 304 + nameBytes; }
// The most rows a route has.
constexpr int kTableRows = 301;

// The file bytes for these records, with their number as the count.
QByteArray encode(const QList<FareRecord> &records);

} // namespace FareFile
