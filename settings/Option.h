#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// Every user option by a C++ name. The options dialog's control that edits
// an option names it in the descriptor table (optionControlName); the order
// here is the order of the options in the settings file, block by block.
enum class Option : std::uint8_t {
    // Block 1: data folders
    FareFolder,            // Text2(0)
    TapeFolder,            // Text2(1)
    // Block 2: panel and ticket-number labels
    ShowTicketLabels,      // Check1
    LabelColourOff,        // Command5(0)
    LabelColourOn1,        // Command5(1)
    LabelColourOn2,        // Command5(2)
    NumberingStyle,        // Combo2
    ZeroPadLabels,         // Check2
    PanelsBuiltInAuto,     // Option3(0)
    PanelsOneByOne,        // Option3(1)
    PanelOffBuiltIn,       // Option3(7)
    PanelOffUser,          // Option3(6)
    PanelOn1BuiltIn,       // Option3(3)
    PanelOn1User,          // Option3(2)
    PanelOn2BuiltIn,       // Option3(4)
    PanelOn2User,          // Option3(5)
    PanelFileOff,          // txtSelectPanel(0)
    PanelFileOn1,          // txtSelectPanel(1)
    PanelFileOn2,          // txtSelectPanel(2)
    // Block 3: digit cells and information numbers
    DegitBackColour,       // Command8(0)
    DegitUnlitColour,      // Command8(1)
    DegitLitColour,        // Command8(2)
    InfoStopOrder,         // Check3(0)
    InfoStopOrderCell,     // Combo4(0)
    InfoStopOrderFromZero, // Check3(4)
    InfoTicketNumber,      // Check3(1)
    InfoTicketNumberCell,  // Combo4(1)
    InfoRouteNumber,       // Check3(2)
    InfoRouteNumberCell,   // Combo4(2)
    InfoDataColumn,        // Check3(3)
    InfoDataColumnNumber,  // Combo4(4)
    InfoDataColumnCell,    // Combo4(3)
    // Block 4: the stop-name strip
    ChimeiBackColour,      // Command9(0)
    ChimeiTextColour,      // Command9(1)
    ChimeiFont,            // Combo3
    ChimeiBold,            // Check4
    // Block 5: sounds
    RouteSetSound,         // txtSelectSound(0)
    ResetSound,            // txtSelectSound(1)
    StepSoundFixed,        // Option2(0)
    StepSoundByColumn,     // Option2(1)
    StepSoundSync,         // Option6(0)
    StepSoundAsync,        // Option6(1)
    StepSound,             // txtSelectSound(7)
    StepSoundColumn,       // Combo1
    StepSound1,            // txtSelectSound(8)
    StepSound2,            // txtSelectSound(9)
    StepSound3,            // txtSelectSound(10)
    TapeSoundFixed,        // Option2(2)
    TapeSoundByFlag,       // Option2(3)
    TapeSoundSync,         // Option7(0)
    TapeSoundAsync,        // Option7(1)
    TapeSound,             // txtSelectSound(3)
    TapeSound1,            // txtSelectSound(4)
    TapeSound2,            // txtSelectSound(5)
    TapeSound3,            // txtSelectSound(6)
    // Block 6: ticket preview
    UseSeiriPrev,          // chkUseSeiriPrev
    SeiriPlugin,           // txtSeiriPlgDir
    TicketDateEachDrawing, // Option4(0)
    TicketDateOfRouteSet,  // Option4(1)
    TicketDateFixed,       // Option4(2)
    TicketFixedDate,       // caption of Label10
};

inline constexpr int OptionCount = static_cast<int>(Option::TicketFixedDate) + 1;

// The value conventions of the controls:
//   Text    any text
//   Check   0 off, 1 on
//   Choice  an option button: -1 chosen, 0 not; buttons form groups
//   List    a 0-based position into a fixed list, -1 for none
//   Colour  a colour button's face, 0x00BBGGRR
enum class OptionKind : std::uint8_t { Text, Check, Choice, List, Colour };

// The fixed contents of the list options.
enum class OptionList : std::uint8_t { None, Cells, Columns, NumberingStyles, ChimeiFonts };

struct OptionDescriptor
{
    Option option;
    const char *control;        // the dialog control's name, as "Text2(0)"
    OptionKind kind;
    std::int8_t fileBlock;      // the settings-file block (1 to 6) that holds it
    std::int32_t defaultValue;  // for every kind but Text
    OptionList list = OptionList::None;
    std::int8_t group = -1;     // the option buttons that exclude each other
};

// The table, in file order.
std::span<const OptionDescriptor> optionTable();
const OptionDescriptor &describe(Option option);
inline const char *optionControlName(Option option) { return describe(option).control; }
std::optional<Option> optionNamed(const QString &control);
