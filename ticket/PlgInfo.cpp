/*
 * Converts PlgInfo to its record and back through one table of member pointers, so both directions
 * share one layout.
 */
#include "ticket/PlgInfo.h"

#include <array>

namespace {

using Field = std::int32_t PlgInfo::*;

// The order here is the record format: entry i takes the four bytes from i * 4, so CorpSwitch, the
// last, takes 52 to 55.
constexpr std::array<Field, 14> kFields = {
    &PlgInfo::Reserved,      &PlgInfo::PrevWidth,        &PlgInfo::PrevHeight,    &PlgInfo::CanDate,
    &PlgInfo::CanTime,       &PlgInfo::CanRoute,         &PlgInfo::CanStopName,   &PlgInfo::CanBarcode,
    &PlgInfo::BarcodeCount,  &PlgInfo::MaxRoute,         &PlgInfo::BarcodeRouteMode,
    &PlgInfo::StopRangeFrom, &PlgInfo::StopRangeTo,      &PlgInfo::CorpSwitch,
};
static_assert(kFields.size() * 4 == PlgInfo::RecordSize);

} // namespace

QByteArray PlgInfo::toRecord() const
{
    QByteArray record(RecordSize, '\0');
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(this->*kFields[i]);
        for (int b = 0; b < 4; ++b)
            record[static_cast<int>(i * 4) + b] = static_cast<char>((value >> (8 * b)) & 0xFF);
    }
    return record;
}

PlgInfo PlgInfo::fromRecord(const QByteArray &record)
{
    PlgInfo info;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const int at = static_cast<int>(i * 4);
        // A field cut short is not read: 10 bytes give two fields and leave the rest 0.
        if (at + 4 > record.size())
            break;
        std::uint32_t value = 0;
        // Without unsigned char, a byte from 0x80 up could be sign-extended over the higher ones.
        for (int b = 0; b < 4; ++b)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[at + b])) << (8 * b);
        info.*kFields[i] = static_cast<std::int32_t>(value);
    }
    return info;
}
