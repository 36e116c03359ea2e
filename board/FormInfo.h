#pragma once

#include <cstdint>

// The board's place on the screen as the settings file keeps it, in twips.
struct FormInfo
{
    std::int32_t left = 0;
    std::int32_t top = 0;

    bool operator==(const FormInfo &) const = default;
};
