#pragma once

#include "platform/CustomColours.h"
#include "board/FormInfo.h"
#include "settings/CtrlDataInfo.h"
#include "settings/Option.h"

#include <QString>

#include <array>
#include <cstdint>

// One fare cell's presentation settings as the settings file keeps them.
struct DegitRecord
{
    std::int16_t shift = 0;
    std::int16_t zeroMode = 0;
    std::int16_t fillZero = 0;

    bool operator==(const DegitRecord &) const = default;
};

// Everything the settings file holds, decoded: the options (each in its
// control's value convention, not yet checked against what the control
// accepts), the panel state, the board's place, the custom colours and the
// 60 fare cells' settings.
struct SettingsRecord
{
    static constexpr int CellCount = 60;

    struct OptionSlot
    {
        QString text;             // Text options
        std::int32_t number = 0;  // every other kind

        bool operator==(const OptionSlot &) const = default;
    };

    std::array<OptionSlot, OptionCount> options{};
    CtrlDataInfo ctrl{0, 0, 0, 0, 0, 0, 0};
    FormInfo form;
    CustomColours customColors{};
    std::array<DegitRecord, CellCount> degits{};

    OptionSlot &operator[](Option option) { return options[static_cast<int>(option)]; }
    const OptionSlot &operator[](Option option) const { return options[static_cast<int>(option)]; }

    bool operator==(const SettingsRecord &) const = default;
};
