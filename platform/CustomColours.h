#pragma once

#include <array>
#include <cstdint>

// The colour chooser's custom colours as the settings file keeps them: 17
// colours in the 0x00BBGGRR form.
inline constexpr int CustomColourCount = 17;
using CustomColours = std::array<std::int32_t, CustomColourCount>;
