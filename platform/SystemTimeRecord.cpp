/*
 * Converts the record between its 16 raw bytes and named fields, independent of the machine's byte
 * order.
 */
#include "platform/SystemTimeRecord.h"

#include "platform/LeReader.h"
#include "platform/LeWriter.h"

#include <algorithm>

SystemTimeRecord SystemTimeRecord::read(const Bytes &bytes)
{
    LeReader in(QByteArray(reinterpret_cast<const char *>(bytes.data()), Size));
    SystemTimeRecord r;
    // The order of this list is the byte layout, and write() must list the same fields in the same
    // order.
    for (std::uint16_t *field : {&r.year, &r.month, &r.dayOfWeek, &r.day, &r.hour, &r.minute, &r.second,
                                 &r.milliseconds})
        *field = in.u16();
    return r;
}

void SystemTimeRecord::write(Bytes &bytes) const
{
    LeWriter out;
    for (std::uint16_t field : {year, month, dayOfWeek, day, hour, minute, second, milliseconds})
        out.u16(field);
    // Eight fields of two bytes fill exactly Size.
    std::copy_n(out.data().constData(), Size, reinterpret_cast<char *>(bytes.data()));
}
