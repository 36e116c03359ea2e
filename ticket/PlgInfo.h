#pragma once

#include <cstdint>

// What a ticket plug-in tells about itself: fourteen signed 32-bit fields,
// exchanged through the gateway as a 56-byte little-endian record
// (ticket/PlgInfoRecord.h).
struct PlgInfo
{
    static constexpr int RecordSize = 56;

    std::int32_t Reserved = 0;        // the plug-in's own; nobody reads it
    std::int32_t PrevWidth = 0;       // preview size in pixels
    std::int32_t PrevHeight = 0;
    std::int32_t CanDate = 0;         // 1 = prints it
    std::int32_t CanTime = 0;
    std::int32_t CanRoute = 0;
    std::int32_t CanStopName = 0;
    std::int32_t CanBarcode = 0;
    std::int32_t BarcodeCount = 0;
    std::int32_t MaxRoute = 0;
    std::int32_t BarcodeRouteMode = 0; // 1 = sequential numbering
    std::int32_t StopRangeFrom = 0;
    std::int32_t StopRangeTo = 0;
    std::int32_t CorpSwitch = 0;       // 1 or more = the company name can be switched

    bool operator==(const PlgInfo &) const = default;
};
