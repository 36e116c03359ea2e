#pragma once

#include "platform/SystemError.h"
#include "settings/SettingsRecord.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class OptionValues;

// What SetOptionInfo does besides writing the store, at its places in the
// order: the board's backlight again after the panel-picture options, the
// dialog's preview cell after the digit colours, the ticket plug-in last.
struct OptionInfoHooks
{
    std::function<void()> reapplyBacklight;
    std::function<void(std::uint32_t back, std::uint32_t unlit, std::uint32_t lit)> previewCellColours;
    std::function<void(const QString &pluginFile)> setPlgin;
};

// Every option of blocks 1 to 6 into the record.
void GetOptionInfo(const OptionValues &store, SettingsRecord &record);

// The options back from the record, one by one in the order in which their
// controls are restored. The first value a control refuses stops it there:
// what was set before stays, nothing after it is set, and the failure is
// returned.
std::optional<SystemError> SetOptionInfo(const SettingsRecord &record, OptionValues &store,
                                         const OptionInfoHooks &hooks);

// The restore order, for tests: an option, or one of the hook steps.
enum class RestoreStep : std::uint8_t { SetOption, ReapplyBacklight, PreviewCellColours, SetPlgin };
struct RestoreEntry
{
    RestoreStep step;
    Option option;
};
std::span<const RestoreEntry> optionRestoreOrder();
