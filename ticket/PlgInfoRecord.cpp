/*
 * Writes and reads the PlgInfo record with LeWriter and LeReader, both loops following the same
 * table of fields.
 */
#include "ticket/PlgInfoRecord.h"

#include "platform/LeReader.h"
#include "platform/LeWriter.h"

#include <array>

namespace {

using Field = std::int32_t PlgInfo::*;

// Reordering entries changes the record for writer and reader alike.
constexpr std::array<Field, 14> kFields = {
    &PlgInfo::Reserved,      &PlgInfo::PrevWidth,   &PlgInfo::PrevHeight,       &PlgInfo::CanDate,
    &PlgInfo::CanTime,       &PlgInfo::CanRoute,    &PlgInfo::CanStopName,      &PlgInfo::CanBarcode,
    &PlgInfo::BarcodeCount,  &PlgInfo::MaxRoute,    &PlgInfo::BarcodeRouteMode, &PlgInfo::StopRangeFrom,
    &PlgInfo::StopRangeTo,   &PlgInfo::CorpSwitch,
};
// Catches a field count that no longer gives 14 * 4 = 56 bytes.
static_assert(kFields.size() * 4 == PlgInfo::RecordSize);

} // namespace

QByteArray PlgInfoRecord::write(const PlgInfo &info)
{
    LeWriter out;
    for (const Field field : kFields)
        out.i32(info.*field);
    return out.data();
}

PlgInfo PlgInfoRecord::read(const QByteArray &record)
{
    // Bytes past the record are cut off and ignored.
    LeReader in(record.left(PlgInfo::RecordSize));
    PlgInfo info;
    for (const Field field : kFields)
        info.*field = in.i32();
    return info;
}
