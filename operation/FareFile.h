#pragma once

#include "operation/FareStop.h"
#include "platform/LeReader.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

// The ".hy3" fare file: a signed 16-bit record count, then one record per
// stop, all little-endian:
//   u16 L, L bytes of name (code page 932), i16 ticket number, 150 x i16 columns.
using FareRecord = FareStop<QByteArray>;

// Reads a fare file from its bytes or, record by record, from an open file.
// Reading past the end is no error: the missing bytes read as zeros and a
// missing name as empty, as the program has always treated short files.
class FareFileReader
{
public:
    explicit FareFileReader(const QByteArray &bytes) : m_in(bytes) {}
    explicit FareFileReader(QIODevice &device) : m_in(device) {}

    std::int16_t readCount() { return m_in.i16(); }
    FareRecord readRecord();

    // False once a read has gone past the end of the input.
    bool complete() const { return m_in.complete(); }
    // No byte is left to read: every further record would be empty, so a
    // count far beyond the records need cost nothing more than the file.
    bool atEnd() const { return m_in.atEnd(); }
    qint64 bytesLeft() const { return m_in.bytesLeft(); }
    bool deviceFailed() const { return m_in.deviceFailed(); }
    qint64 position() const { return m_in.position(); }

private:
    LeReader m_in;
};

namespace FareFile {

constexpr qsizetype recordSize(qsizetype nameBytes) { return 304 + nameBytes; }
// The most rows a route has.
constexpr int kTableRows = 301;

// The file bytes for these records, with their number as the count.
QByteArray encode(const QList<FareRecord> &records);

} // namespace FareFile
