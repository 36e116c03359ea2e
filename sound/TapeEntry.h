#pragma once

#include <QString>

#include <cstdint>

// One announcement: what is spoken, whether moving onto it also steps the
// fare data (StepFlag 1), and which sound goes before it (SoundFlag 1 to 3).
struct TapeEntry
{
    QString AnnounceText;
    std::int16_t StepFlag = 0;
    std::int16_t SoundFlag = 0;

    bool operator==(const TapeEntry &) const = default;
};
