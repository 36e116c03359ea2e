#pragma once

#include <cstdint>

// The operation panel's state as the settings file keeps it, in file order.
struct CtrlDataInfo
{
    std::int16_t entryFrameMode = 0;  // EntryFrameMode
    std::int32_t scrollSpeed = 1;     // HScroll1(0)
    std::int32_t scrollInterval = 0;  // HScroll1(1)
    std::int16_t lateNight = 0;       // Check2, 0 or 1
    std::int16_t previewOpen = 0;     // Check4, 0 or 1
    std::int32_t left = 0;            // the panel's left edge, twips
    std::int32_t top = 0;             // the panel's top edge, twips

    bool operator==(const CtrlDataInfo &) const = default;
};
