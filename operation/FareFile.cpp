/*
 * Turns fare records into the file's bytes and back; stop names pass through as undecoded bytes.
 */
#include "operation/FareFile.h"

#include "platform/LeWriter.h"

FareRecord FareFileReader::readRecord()
{
    // Fields must be read in the order encode writes them, as each read moves the reader on.
    FareRecord record;
    record.StopName = m_in.text16Bytes();
    record.TicketNumber = m_in.i16();
    m_in.i16s(record.columns);
    return record;
}

namespace FareFile {

QByteArray encode(const QList<FareRecord> &records)
{
    LeWriter out;
    out.i16(static_cast<std::int16_t>(records.size()));
    for (const FareRecord &r : records) {
        out.text16Bytes(r.StopName);
        out.i16(r.TicketNumber);
        for (std::int16_t c : r.columns)
            out.i16(c);
    }
    return out.data();
}

} // namespace FareFile
