#pragma once

#include "ticket/BarcodeSymbology.h"
#include "ticket/PlgInfo.h"
#include "ticket/TicketAlign.h"
#include "ticket/TicketPluginLimits.h"

#include <cstdint>
#include <span>
#include <utility>

// The names a plug-in file gives its fields and choices; the reader and the
// writer both go by these.
namespace TicketPluginNames {

// A field of the "info" object: its key, where it goes, its range, and
// whether it may be left out (it then reads 0).
struct InfoField
{
    const char *key;
    std::int32_t PlgInfo::*member;
    int low;
    int high;
    bool optional;
};

namespace L = TicketPluginLimits;

inline constexpr InfoField kInfoFields[] = {
    {"previewWidth", &PlgInfo::PrevWidth, 1, L::MaxPreviewSide, false},
    {"previewHeight", &PlgInfo::PrevHeight, 1, L::MaxPreviewSide, false},
    {"canDate", &PlgInfo::CanDate, 0, L::MaxFlag, true},
    {"canTime", &PlgInfo::CanTime, 0, L::MaxFlag, true},
    {"canRoute", &PlgInfo::CanRoute, 0, L::MaxFlag, true},
    {"canStopName", &PlgInfo::CanStopName, 0, L::MaxFlag, true},
    {"canBarcode", &PlgInfo::CanBarcode, 0, L::MaxFlag, true},
    {"barcodeCount", &PlgInfo::BarcodeCount, 0, L::MaxBarcodeCount, true},
    {"maxRoute", &PlgInfo::MaxRoute, 0, L::MaxRoute, true},
    {"barcodeRouteMode", &PlgInfo::BarcodeRouteMode, 0, L::MaxFlag, true},
    {"stopRangeFrom", &PlgInfo::StopRangeFrom, L::MinStop, L::MaxStop, true},
    {"stopRangeTo", &PlgInfo::StopRangeTo, L::MinStop, L::MaxStop, true},
    {"corpSwitch", &PlgInfo::CorpSwitch, 0, L::MaxFlag, true},
};

// The first of each list is what the writer gives an unnamed value.
inline constexpr std::pair<const char *, TicketAlign> kAligns[] = {
    {"left", TicketAlign::Left}, {"center", TicketAlign::Center}, {"right", TicketAlign::Right}};
inline constexpr std::pair<const char *, BarcodeSymbology> kSymbologies[] = {
    {"nw7", BarcodeSymbology::Nw7}, {"itf", BarcodeSymbology::Itf}, {"code128", BarcodeSymbology::Code128}};

// The name of a choice.
template <typename T, std::size_t N>
const char *nameOf(const std::pair<const char *, T> (&names)[N], T value)
{
    for (const auto &[name, meaning] : names) {
        if (meaning == value)
            return name;
    }
    return names[0].first;
}

} // namespace TicketPluginNames
