/*
 * Checks the way of the settings between a SettingsRecord and an OptionValues store: GetOptionInfo
 * fills the record from the store, and SetOptionInfo writes a record back. The restore sets one
 * option after another in a fixed order and calls three hooks at set points in between. The tests
 * start from a record that differs from a fresh store, so a value that was restored can be told
 * from one still at its default. A refused value ends the restore, with earlier options set and
 * later ones untouched.
 */
#include "settings/OptionInfo.h"
#include "settings/OptionValues.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// A record that differs from the defaults in every option, all of it
// acceptable to the controls.
SettingsRecord changedRecord()
{
    OptionValues store;
    // Texts and colours are built from the option's number, so two options swapped by mistake do
    // not compare equal. An option numbered 3 gets the text 3.wav and the colour 0x030007.
    for (const OptionDescriptor &d : optionTable()) {
        switch (d.kind) {
        case OptionKind::Text: store.setText(d.option, QStringLiteral("%1.wav").arg(int(d.option))); break;
        case OptionKind::Check: store.setCheck(d.option, 1); break;
        // Lists start at position 0 or, for ChimeiFont, at -1, so 2 is a change from either.
        case OptionKind::List: store.setListIndex(d.option, 2); break;
        case OptionKind::Colour: store.setColour(d.option, 0x010000u * int(d.option) + 7); break;
        // Buttons depend on the others of their group, so they are chosen below and not set one by
        // one here.
        case OptionKind::Choice: break;
        }
    }
    for (Option chosen : {Option::PanelsOneByOne, Option::PanelOffUser, Option::PanelOn1User, Option::PanelOn2User,
                          Option::StepSoundByColumn, Option::StepSoundSync, Option::TapeSoundByFlag,
                          Option::TapeSoundAsync, Option::TicketDateFixed})
        store.choose(chosen);
    SettingsRecord record;
    GetOptionInfo(store, record);
    return record;
}

TEST(OptionInfo, RestoresEveryOptionAndRunsTheHooksInPlace)
{
    const SettingsRecord record = changedRecord();
    OptionValues store;
    QStringList calls;
    // The hooks look at the store while the restore is still under way, which is how the test pins
    // down the point where each one runs.
    OptionInfoHooks hooks;
    hooks.reapplyBacklight = [&] {
        // The panel pictures are restored, the digit colours not yet.
        EXPECT_EQ(store.text(Option::PanelFileOn2), record[Option::PanelFileOn2].text);
        EXPECT_TRUE(store.isChosen(Option::PanelsOneByOne));
        // This is the default, so the colour from the record has not arrived yet.
        EXPECT_EQ(store.colour(Option::DegitBackColour), 0x808080u);
        calls << QStringLiteral("backlight");
    };
    hooks.previewCellColours = [&](std::uint32_t back, std::uint32_t unlit, std::uint32_t lit) {
        EXPECT_EQ(back, static_cast<std::uint32_t>(record[Option::DegitBackColour].number));
        EXPECT_EQ(unlit, static_cast<std::uint32_t>(record[Option::DegitUnlitColour].number));
        EXPECT_EQ(lit, static_cast<std::uint32_t>(record[Option::DegitLitColour].number));
        // Position 2 comes from the record, while the colour below is still the default, so the
        // preview falls between these two options.
        EXPECT_EQ(store.listIndex(Option::InfoDataColumnCell), 2);
        EXPECT_EQ(store.colour(Option::ChimeiBackColour), 0x808080u);
        calls << QStringLiteral("preview");
    };
    hooks.setPlgin = [&](const QString &file) {
        EXPECT_EQ(file, record[Option::SeiriPlugin].text);
        EXPECT_EQ(store.text(Option::TicketFixedDate), record[Option::TicketFixedDate].text);
        calls << QStringLiteral("plugin");
    };
    // The result holds a failure or nothing, so false means that the whole record was accepted.
    EXPECT_FALSE(SetOptionInfo(record, store, hooks));
    // This also proves that each hook ran once, since a second call would lengthen the list.
    EXPECT_EQ(calls, (QStringList{"backlight", "preview", "plugin"}));
    SettingsRecord back;
    GetOptionInfo(store, back);
    EXPECT_EQ(back.options, record.options);
}

TEST(OptionInfo, TheRestoreOrderSetsEveryOptionOnce)
{
    QSet<int> seen;
    for (const RestoreEntry &entry : optionRestoreOrder())
        if (entry.step == RestoreStep::SetOption) {
            EXPECT_FALSE(seen.contains(int(entry.option))) << optionControlName(entry.option);
            seen.insert(int(entry.option));
        }
    // No option came twice, so reaching OptionCount means that none is left out.
    EXPECT_EQ(seen.size(), OptionCount);
}

// Like clicks, a button stored as chosen clears the others of its group, in
// the order of the restore: the later of two chosen buttons wins.
TEST(OptionInfo, TwoChosenButtonsOfAGroupLeaveTheLaterOne)
{
    SettingsRecord record = changedRecord();
    // StepSoundSync comes first in the restore, so choosing StepSoundAsync afterwards clears it.
    record[Option::StepSoundSync].number = -1;
    record[Option::StepSoundAsync].number = -1;
    record[Option::PanelsBuiltInAuto].number = 0;
    record[Option::PanelsOneByOne].number = 0;
    OptionValues store;
    // No hook is set here, and the restore has to get by without them.
    EXPECT_FALSE(SetOptionInfo(record, store, {}));
    EXPECT_EQ(store.choice(Option::StepSoundSync), 0);
    EXPECT_EQ(store.choice(Option::StepSoundAsync), -1);
    EXPECT_EQ(store.choice(Option::PanelsBuiltInAuto), 0) << "a group may end with none chosen";
    EXPECT_EQ(store.choice(Option::PanelsOneByOne), 0);
}

TEST(OptionInfo, TheFirstRefusedValueStopsTheRestoreThere)
{
    struct Row {
        const char *name;
        Option refused;
        std::int32_t value;
        SystemError::Code code;
        Option setBefore;     // restored, since it comes earlier
        Option notSetAfter;   // left at its default, since it comes later
        int hooksRun;
    };
    // A list of 12 entries ends at position 11, one of 60 at 59 and one of 150 at 149, so these
    // rows try the first position past the end. A button knows -1 and 0, which rules out 1, 5 and
    // -2. The value 70000 is outside its list as well, but must be reported as Overflow because it
    // does not fit 16 bits. The hook count is 0 before the backlight, 1 after it and 2 once the
    // preview has run.
    const Row rows[] = {
        {"Check1 2", Option::ShowTicketLabels, 2, SystemError::InvalidPropertyValue, Option::TapeFolder,
         Option::LabelColourOff, 0},
        {"Combo2 past its twelve styles", Option::NumberingStyle, 12, SystemError::InvalidPropertyValue,
         Option::LabelColourOn2, Option::ZeroPadLabels, 0},
        {"Option3(7) 1", Option::PanelOffBuiltIn, 1, SystemError::InvalidPropertyValue, Option::PanelsOneByOne,
         Option::PanelOffUser, 0},
        {"Combo4(0) 60", Option::InfoStopOrderCell, 60, SystemError::InvalidPropertyValue, Option::InfoStopOrder,
         Option::InfoStopOrderFromZero, 1},
        {"Combo4(4) 150", Option::InfoDataColumnNumber, 150, SystemError::InvalidPropertyValue,
         Option::InfoDataColumn, Option::InfoDataColumnCell, 1},
        {"Combo3 -2", Option::ChimeiFont, -2, SystemError::InvalidPropertyValue, Option::ChimeiTextColour,
         Option::ChimeiBold, 2},
        {"Option6(0) 5, restored before Option2", Option::StepSoundSync, 5, SystemError::InvalidPropertyValue,
         Option::ResetSound, Option::StepSoundFixed, 2},
        {"Combo1 wider than 16 bits", Option::StepSoundColumn, 70000, SystemError::Overflow, Option::StepSound,
         Option::StepSound1, 2},
        {"Option4(2) -2", Option::TicketDateFixed, -2, SystemError::InvalidPropertyValue,
         Option::TicketDateOfRouteSet, Option::TicketFixedDate, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SettingsRecord record = changedRecord();
        // One bad value goes into an otherwise acceptable record, so the refusal can come from
        // nowhere else.
        record[row.refused].number = row.value;
        OptionValues store;
        const OptionValues defaults;
        int hooksRun = 0;
        OptionInfoHooks hooks;
        hooks.reapplyBacklight = [&] { ++hooksRun; };
        hooks.previewCellColours = [&](auto, auto, auto) { ++hooksRun; };
        hooks.setPlgin = [&](const QString &) { ++hooksRun; };
        const auto failure = SetOptionInfo(record, store, hooks);
        // Has to end the test when there is no failure, because the next line dereferences it.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, row.code);
        EXPECT_EQ(hooksRun, row.hooksRun) << "the plug-in is never loaded after a refusal";

        // Both stores are read back into records, so options of different kinds can be compared in
        // the same way.
        SettingsRecord after, untouched;
        GetOptionInfo(store, after);
        GetOptionInfo(defaults, untouched);
        EXPECT_EQ(after[row.setBefore], record[row.setBefore]);
        EXPECT_EQ(after[row.refused], untouched[row.refused]);
        EXPECT_EQ(after[row.notSetAfter], untouched[row.notSetAfter]);
        EXPECT_NE(record[row.notSetAfter], untouched[row.notSetAfter]) << "the row must test a change";
    }
}

} // namespace
