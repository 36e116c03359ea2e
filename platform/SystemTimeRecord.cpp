#include "platform/SystemTimeRecord.h"

namespace {

std::uint16_t fieldAt(const SystemTimeRecord::Bytes &bytes, int offset)
{
    return std::uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

void putField(SystemTimeRecord::Bytes &bytes, int offset, std::uint16_t value)
{
    bytes[offset] = std::uint8_t(value & 0xFF);
    bytes[offset + 1] = std::uint8_t(value >> 8);
}

} // namespace

SystemTimeRecord SystemTimeRecord::read(const Bytes &bytes)
{
    SystemTimeRecord r;
    r.year = fieldAt(bytes, 0);
    r.month = fieldAt(bytes, 2);
    r.dayOfWeek = fieldAt(bytes, 4);
    r.day = fieldAt(bytes, 6);
    r.hour = fieldAt(bytes, 8);
    r.minute = fieldAt(bytes, 10);
    r.second = fieldAt(bytes, 12);
    r.milliseconds = fieldAt(bytes, 14);
    return r;
}

void SystemTimeRecord::write(Bytes &bytes) const
{
    putField(bytes, 0, year);
    putField(bytes, 2, month);
    putField(bytes, 4, dayOfWeek);
    putField(bytes, 6, day);
    putField(bytes, 8, hour);
    putField(bytes, 10, minute);
    putField(bytes, 12, second);
    putField(bytes, 14, milliseconds);
}
