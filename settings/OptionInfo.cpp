/*
 * Carries the option values between the live store and the settings record. Saving walks the
 * option table and cannot fail; restoring walks kRestoreOrder, where steps that set an option
 * alternate with steps that call one of the caller's hooks. Each option's kind decides which
 * setter or getter is used and whether the slot's text or number counts. A restore ends at the
 * first value that is out of range or refused by the store, and returns that error.
 */
#include "settings/OptionInfo.h"

#include "settings/OptionValues.h"

#include <array>

namespace {

using enum Option;
using S = RestoreStep;

// Shorthand for the ordinary entries of the table. Hook entries are written out in full, and
// runHook() goes by their step alone, so the option named in them does not affect the call.
constexpr RestoreEntry set(Option option)
{
    return {S::SetOption, option};
}

// The dialog's controls are restored in this order; it differs from the file
// order in the sound page and puts the backlight and preview-cell updates
// where their inputs are complete.
constexpr std::array kRestoreOrder = {
    set(FareFolder), set(TapeFolder),
    set(ShowTicketLabels), set(LabelColourOff), set(LabelColourOn1), set(LabelColourOn2),
    set(NumberingStyle), set(ZeroPadLabels),
    set(PanelsBuiltInAuto), set(PanelsOneByOne), set(PanelOffBuiltIn), set(PanelOffUser),
    set(PanelOn1BuiltIn), set(PanelOn1User), set(PanelOn2BuiltIn), set(PanelOn2User),
    set(PanelFileOff), set(PanelFileOn1), set(PanelFileOn2),
    RestoreEntry{S::ReapplyBacklight, FareFolder},
    set(DegitBackColour), set(DegitUnlitColour), set(DegitLitColour),
    set(InfoStopOrder), set(InfoStopOrderCell), set(InfoStopOrderFromZero),
    set(InfoTicketNumber), set(InfoTicketNumberCell), set(InfoRouteNumber), set(InfoRouteNumberCell),
    set(InfoDataColumn), set(InfoDataColumnNumber), set(InfoDataColumnCell),
    RestoreEntry{S::PreviewCellColours, FareFolder},
    set(ChimeiBackColour), set(ChimeiTextColour), set(ChimeiFont), set(ChimeiBold),
    set(RouteSetSound), set(ResetSound),
    set(StepSoundSync), set(StepSoundAsync), set(StepSoundFixed), set(StepSoundByColumn),
    set(StepSound), set(StepSoundColumn), set(StepSound1), set(StepSound2), set(StepSound3),
    set(TapeSoundSync), set(TapeSoundAsync), set(TapeSoundFixed), set(TapeSoundByFlag),
    set(TapeSound), set(TapeSound1), set(TapeSound2), set(TapeSound3),
    set(UseSeiriPrev), set(SeiriPlugin),
    set(TicketDateEachDrawing), set(TicketDateOfRouteSet), set(TicketDateFixed),
    set(TicketFixedDate),
    RestoreEntry{S::SetPlgin, SeiriPlugin},
};

// The controls take 16-bit values only.
bool fits16(std::int32_t value)
{
    // Both ends are included: 32767 passes, 32768 does not.
    return value >= -32768 && value <= 32767;
}

// Puts one slot into the store. Text and colours go in unchecked; the other kinds can fail in two
// ways, Overflow when the number does not fit 16 bits and InvalidPropertyValue when the setter
// returns false.
std::optional<SystemError> restore(Option option, const SettingsRecord::OptionSlot &slot, OptionValues &store)
{
    bool taken = true;
    switch (describe(option).kind) {
    case OptionKind::Text: store.setText(option, slot.text); break;
    case OptionKind::Colour: store.setColour(option, static_cast<std::uint32_t>(slot.number)); break;
    case OptionKind::Check:
    case OptionKind::Choice:
    case OptionKind::List:
        // Tested before any setter is called, so an oversized number leaves the option's stored
        // value as it was.
        if (!fits16(slot.number))
            return SystemError{SystemError::Overflow};
        if (describe(option).kind == OptionKind::Check)
            taken = store.setCheck(option, slot.number);
        else if (describe(option).kind == OptionKind::Choice)
            taken = store.setChoice(option, slot.number);
        else
            taken = store.setListIndex(option, slot.number);
        break;
    }
    if (!taken)
        return SystemError{SystemError::InvalidPropertyValue};
    return std::nullopt;
}

// Calls the hook that belongs to a step. Hooks are optional: one that is not set is skipped and
// the restore goes on.
void runHook(const RestoreEntry &entry, const SettingsRecord &record, const OptionValues &store,
             const OptionInfoHooks &hooks)
{
    switch (entry.step) {
    case S::ReapplyBacklight:
        if (hooks.reapplyBacklight)
            hooks.reapplyBacklight();
        return;
    case S::PreviewCellColours:
        // The colours come from the store, so this step has to stay behind the three Degit colour
        // entries; placed earlier, it would pass on the colours from before the restore.
        if (hooks.previewCellColours)
            hooks.previewCellColours(store.colour(DegitBackColour), store.colour(DegitUnlitColour),
                                     store.colour(DegitLitColour));
        return;
    case S::SetPlgin:
        // Takes the text from the record rather than from the store. As the last entry of the
        // table, it is reached only when every option has been accepted.
        if (hooks.setPlgin)
            hooks.setPlgin(record[SeiriPlugin].text);
        return;
    case S::SetOption: return;
    }
}

} // namespace

std::span<const RestoreEntry> optionRestoreOrder()
{
    // The array has static storage, so the returned span stays valid for the whole run.
    return kRestoreOrder;
}

// Fills only the field that fits the option's kind; the slot's other field keeps what it held.
void GetOptionInfo(const OptionValues &store, SettingsRecord &record)
{
    for (const OptionDescriptor &d : optionTable()) {
        SettingsRecord::OptionSlot &slot = record[d.option];
        switch (d.kind) {
        case OptionKind::Text: slot.text = store.text(d.option); break;
        case OptionKind::Check: slot.number = store.check(d.option); break;
        case OptionKind::Choice: slot.number = store.choice(d.option); break;
        case OptionKind::List: slot.number = store.listIndex(d.option); break;
        // The casts here and in restore() undo each other, so a colour with its top bit set
        // survives the signed field: 0xFFFFFFFF is kept as -1 and read back as 0xFFFFFFFF.
        case OptionKind::Colour: slot.number = static_cast<std::int32_t>(store.colour(d.option)); break;
        }
    }
}

// Nothing is rolled back on failure: options set before the failing one keep their new values, and
// hooks already called stay called. If InfoStopOrder fails, for instance, the backlight step and
// the digit colours are done, while the preview-cell and plug-in steps never run.
std::optional<SystemError> SetOptionInfo(const SettingsRecord &record, OptionValues &store,
                                         const OptionInfoHooks &hooks)
{
    for (const RestoreEntry &entry : kRestoreOrder) {
        if (entry.step != S::SetOption) {
            runHook(entry, record, store, hooks);
            continue;
        }
        if (auto failure = restore(entry.option, record[entry.option], store))
            return failure;
    }
    return std::nullopt;
}
