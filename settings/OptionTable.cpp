/*
 * Holds one constant row per option and answers from it: all rows in order, the row of one option,
 * or the option behind a control name. The store takes its defaults, kind checks and button groups
 * from these rows, and the settings codec walks them to lay out blocks 1 to 6. Row order is
 * therefore the file format as well as the array index: moving a row together with its enumerator
 * still compiles, but changes how existing settings files are read.
 */
#include "settings/Option.h"

#include <QString>

#include <array>

namespace {

using enum Option;
using enum OptionKind;
using L = OptionList;

// Option button groups; the first button of each is chosen by default.
enum Group : std::int8_t { PanelsGroup, PanelOffGroup, PanelOn1Group, PanelOn2Group, StepSoundChoice,
                           // Values start at 0, and groupOf in the store takes a negative group as
                           // none, so PanelsGroup is a real group. Rows that share a value exclude
                           // each other when one of them is chosen.
                           StepSoundPlay, TapeSoundChoice, TapeSoundPlay, TicketDateGroup };

// The columns are option, control name, kind, file block, default, item list and button group. A
// default of -1 means chosen in a Choice row and no selected entry in a List row such as
// ChimeiFont. Text rows carry a 0 that the store does not use, since texts start empty. A group
// needs exactly one row with -1 to start with one button chosen.
constexpr std::array<OptionDescriptor, OptionCount> kTable = {{
    {FareFolder, "Text2(0)", Text, 1, 0},
    {TapeFolder, "Text2(1)", Text, 1, 0},

    {ShowTicketLabels, "Check1", Check, 2, 0},
    {LabelColourOff, "Command5(0)", Colour, 2, 0x008000},
    {LabelColourOn1, "Command5(1)", Colour, 2, 0x00C000},
    {LabelColourOn2, "Command5(2)", Colour, 2, 0x00C000},
    {NumberingStyle, "Combo2", List, 2, 0, L::NumberingStyles},
    {ZeroPadLabels, "Check2", Check, 2, 0},
    {PanelsBuiltInAuto, "Option3(0)", Choice, 2, -1, L::None, PanelsGroup},
    {PanelsOneByOne, "Option3(1)", Choice, 2, 0, L::None, PanelsGroup},
    {PanelOffBuiltIn, "Option3(7)", Choice, 2, -1, L::None, PanelOffGroup},
    {PanelOffUser, "Option3(6)", Choice, 2, 0, L::None, PanelOffGroup},
    {PanelOn1BuiltIn, "Option3(3)", Choice, 2, -1, L::None, PanelOn1Group},
    {PanelOn1User, "Option3(2)", Choice, 2, 0, L::None, PanelOn1Group},
    {PanelOn2BuiltIn, "Option3(4)", Choice, 2, -1, L::None, PanelOn2Group},
    {PanelOn2User, "Option3(5)", Choice, 2, 0, L::None, PanelOn2Group},
    {PanelFileOff, "txtSelectPanel(0)", Text, 2, 0},
    {PanelFileOn1, "txtSelectPanel(1)", Text, 2, 0},
    {PanelFileOn2, "txtSelectPanel(2)", Text, 2, 0},

    {DegitBackColour, "Command8(0)", Colour, 3, 0x808080},
    {DegitUnlitColour, "Command8(1)", Colour, 3, 0x969696},
    {DegitLitColour, "Command8(2)", Colour, 3, 0x72D2F8},
    {InfoStopOrder, "Check3(0)", Check, 3, 0},
    {InfoStopOrderCell, "Combo4(0)", List, 3, 0, L::Cells},
    {InfoStopOrderFromZero, "Check3(4)", Check, 3, 0},
    {InfoTicketNumber, "Check3(1)", Check, 3, 0},
    {InfoTicketNumberCell, "Combo4(1)", List, 3, 0, L::Cells},
    {InfoRouteNumber, "Check3(2)", Check, 3, 0},
    {InfoRouteNumberCell, "Combo4(2)", List, 3, 0, L::Cells},
    {InfoDataColumn, "Check3(3)", Check, 3, 0},
    {InfoDataColumnNumber, "Combo4(4)", List, 3, 0, L::Columns},
    {InfoDataColumnCell, "Combo4(3)", List, 3, 0, L::Cells},

    {ChimeiBackColour, "Command9(0)", Colour, 4, 0x808080},
    {ChimeiTextColour, "Command9(1)", Colour, 4, 0x00FFFF},
    {ChimeiFont, "Combo3", List, 4, -1, L::ChimeiFonts},
    {ChimeiBold, "Check4", Check, 4, 0},

    {RouteSetSound, "txtSelectSound(0)", Text, 5, 0},
    {ResetSound, "txtSelectSound(1)", Text, 5, 0},
    {StepSoundFixed, "Option2(0)", Choice, 5, -1, L::None, StepSoundChoice},
    {StepSoundByColumn, "Option2(1)", Choice, 5, 0, L::None, StepSoundChoice},
    {StepSoundSync, "Option6(0)", Choice, 5, 0, L::None, StepSoundPlay},
    {StepSoundAsync, "Option6(1)", Choice, 5, -1, L::None, StepSoundPlay},
    {StepSound, "txtSelectSound(7)", Text, 5, 0},
    {StepSoundColumn, "Combo1", List, 5, 0, L::Columns},
    {StepSound1, "txtSelectSound(8)", Text, 5, 0},
    {StepSound2, "txtSelectSound(9)", Text, 5, 0},
    {StepSound3, "txtSelectSound(10)", Text, 5, 0},
    {TapeSoundFixed, "Option2(2)", Choice, 5, -1, L::None, TapeSoundChoice},
    {TapeSoundByFlag, "Option2(3)", Choice, 5, 0, L::None, TapeSoundChoice},
    {TapeSoundSync, "Option7(0)", Choice, 5, -1, L::None, TapeSoundPlay},
    {TapeSoundAsync, "Option7(1)", Choice, 5, 0, L::None, TapeSoundPlay},
    {TapeSound, "txtSelectSound(3)", Text, 5, 0},
    {TapeSound1, "txtSelectSound(4)", Text, 5, 0},
    {TapeSound2, "txtSelectSound(5)", Text, 5, 0},
    {TapeSound3, "txtSelectSound(6)", Text, 5, 0},

    {UseSeiriPrev, "chkUseSeiriPrev", Check, 6, 0},
    {SeiriPlugin, "txtSeiriPlgDir", Text, 6, 0},
    {TicketDateEachDrawing, "Option4(0)", Choice, 6, -1, L::None, TicketDateGroup},
    {TicketDateOfRouteSet, "Option4(1)", Choice, 6, 0, L::None, TicketDateGroup},
    {TicketDateFixed, "Option4(2)", Choice, 6, 0, L::None, TicketDateGroup},
    {TicketFixedDate, "Label10", Text, 6, 0},
}};

// The table is indexed by the option itself.
constexpr bool tableInOptionOrder()
{
    // Row i must hold the option whose value is i. With the two folder rows swapped, row 0 would
    // hold the option of value 1 and the build would stop.
    for (int i = 0; i < OptionCount; ++i)
        if (static_cast<int>(kTable[i].option) != i)
            return false;
    return true;
}
static_assert(tableInOptionOrder(), "the option table must list the options in their declared order");

} // namespace

// The view points at a constant with static storage, so it stays valid for the whole run.
std::span<const OptionDescriptor> optionTable()
{
    return kTable;
}

const OptionDescriptor &describe(Option option)
{
    // There is no range check here; a caller that may hold a value outside the declared options
    // tests it first, as valueOf in the store does.
    return kTable[static_cast<int>(option)];
}

std::optional<Option> optionNamed(const QString &control)
{
    // Whole names are compared, case and index included: "Check3(0)" gives InfoStopOrder, while
    // "Check3" alone matches nothing.
    for (const OptionDescriptor &d : kTable)
        if (control == QLatin1String(d.control))
            return d.option;
    return std::nullopt;
}
