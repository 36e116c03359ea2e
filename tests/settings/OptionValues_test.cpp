/*
 * Checks the store of option values and the table that describes each control by name, kind,
 * group, list and file block. The meaning of a number follows the kind: a check is 0 or 1, a
 * button is -1 when chosen and 0 when not, and a list position counts from 0, with -1 for no
 * entry. The setters for these kinds return whether they took the value, and a refused one leaves
 * the store as it was. Choosing a button also clears the rest of its group, so one call can change
 * several options.
 */
#include "settings/OptionValues.h"

#include <QDate>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(OptionValues, FreshStoreHoldsTheDefaults)
{
    const OptionValues o;
    struct Colour { Option option; std::uint32_t value; };
    for (const Colour &c : {Colour{Option::LabelColourOff, 0x008000}, Colour{Option::LabelColourOn1, 0x00C000},
                            Colour{Option::LabelColourOn2, 0x00C000}, Colour{Option::DegitBackColour, 0x808080},
                            Colour{Option::DegitUnlitColour, 0x969696}, Colour{Option::DegitLitColour, 0x72D2F8},
                            Colour{Option::ChimeiBackColour, 0x808080}, Colour{Option::ChimeiTextColour, 0x00FFFF}}) {
        SCOPED_TRACE(optionControlName(c.option));
        EXPECT_EQ(o.colour(c.option), c.value);
    }
    // A button whose control name is listed here starts as chosen, with -1; the other buttons
    // start at 0.
    const QSet<QString> chosen = {"Option3(0)", "Option3(7)", "Option3(3)", "Option3(4)", "Option6(1)",
                                  "Option2(0)", "Option7(0)", "Option2(2)", "Option4(0)"};
    for (const OptionDescriptor &d : optionTable()) {
        SCOPED_TRACE(d.control);
        switch (d.kind) {
        case OptionKind::Check: EXPECT_EQ(o.check(d.option), 0); break;
        // ChimeiFont starts with no entry selected, unlike the other lists.
        case OptionKind::List: EXPECT_EQ(o.listIndex(d.option), d.option == Option::ChimeiFont ? -1 : 0); break;
        case OptionKind::Choice: EXPECT_EQ(o.choice(d.option), chosen.contains(d.control) ? -1 : 0); break;
        case OptionKind::Text:
            // This text starts as the current date and is checked after the loop.
            if (d.option != Option::TicketFixedDate) {
                EXPECT_TRUE(o.text(d.option).isEmpty());
            }
            break;
        case OptionKind::Colour: break;
        }
    }
    EXPECT_EQ(o.text(Option::TicketFixedDate), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    for (std::int32_t c : o.customColors())
        EXPECT_EQ(c, 0);
}

// The table is what the dialog, the store and the settings file share: every
// control once, in the blocks of the settings file in their order.
TEST(OptionTable, NamesEveryControlOnceInFileOrder)
{
    QSet<QString> names;
    int block = 1;
    for (const OptionDescriptor &d : optionTable()) {
        SCOPED_TRACE(d.control);
        EXPECT_FALSE(names.contains(QLatin1String(d.control)));
        names.insert(QLatin1String(d.control));
        // Controls may share a block, so the number may repeat but not fall: 1, 1, 2 passes and 2,
        // 1 fails.
        EXPECT_GE(d.fileBlock, block) << "blocks run in order";
        block = d.fileBlock;
        // The lookup by name must lead back to the same row, which a name used twice would break.
        EXPECT_EQ(optionNamed(QLatin1String(d.control)), d.option);
        // A negative group marks a control that is not an option button, and OptionList::None one
        // that has no list.
        EXPECT_EQ(d.group >= 0, d.kind == OptionKind::Choice);
        EXPECT_EQ(d.list != OptionList::None, d.kind == OptionKind::List);
    }
    EXPECT_EQ(block, 6);
    EXPECT_EQ(names.size(), 61);
    for (const char *control : {"Text2(0)", "txtSelectSound(10)", "Label10", "Combo4(4)", "chkUseSeiriPrev"})
        EXPECT_TRUE(names.contains(QLatin1String(control))) << control;
    // The sound page has no control of index 2.
    EXPECT_FALSE(optionNamed(QStringLiteral("txtSelectSound(2)")).has_value());
    // Index 10 is in the table, so 11 tries the first index past it.
    EXPECT_FALSE(optionNamed(QStringLiteral("txtSelectSound(11)")).has_value());
}

TEST(OptionValues, ListsHoldTheirFixedEntries)
{
    const OptionValues o;
    for (Option cellList : {Option::InfoStopOrderCell, Option::InfoTicketNumberCell, Option::InfoRouteNumberCell,
                            Option::InfoDataColumnCell}) {
        const QStringList cells = o.listItems(cellList);
        // A wrong size has to end the test here, because cells[59] would read past the end of a
        // shorter list.
        ASSERT_EQ(cells.size(), 60);
        EXPECT_EQ(cells.first(), u"1");
        EXPECT_EQ(cells[59], u"60") << "position 59 stands for cell 60";
    }
    for (Option columnList : {Option::InfoDataColumnNumber, Option::StepSoundColumn}) {
        const QStringList columns = o.listItems(columnList);
        ASSERT_EQ(columns.size(), 150);
        EXPECT_EQ(columns[149], u"150") << "position 149 stands for column 150";
    }
    const QStringList styles = o.listItems(Option::NumberingStyle);
    ASSERT_EQ(styles.size(), 12);
    // The store keeps the position and not the text, so moving an entry would give a stored number
    // another meaning.
    EXPECT_EQ(styles[0], QStringLiteral("1,2,3... 60 （既定の表示）"));
    EXPECT_EQ(styles[1], QStringLiteral("0,1,2... 59"));
    EXPECT_EQ(styles[4], QStringLiteral("「無券」、1,2... 59"));
    EXPECT_EQ(styles[11], QStringLiteral("(無地)、2,3... 60"));
    const QStringList faces = o.listItems(Option::ChimeiFont);
    ASSERT_EQ(faces.size(), 5);
    EXPECT_EQ(faces[4], QStringLiteral("英数字はゴシック、それ以外は明朝"));
}

TEST(OptionValues, ChoosingAButtonClearsItsGroupOnly)
{
    OptionValues o;
    // TicketDateEachDrawing is the chosen button of this group in a fresh store, so the 0 below
    // shows that it was cleared.
    o.choose(Option::TicketDateFixed);
    EXPECT_EQ(o.choice(Option::TicketDateFixed), -1);
    EXPECT_EQ(o.choice(Option::TicketDateEachDrawing), 0);
    EXPECT_EQ(o.choice(Option::TicketDateOfRouteSet), 0);
    // Option2(0) and Option2(2) belong to different groups despite the shared name.
    o.choose(Option::StepSoundByColumn);
    EXPECT_EQ(o.choice(Option::StepSoundFixed), 0);
    // Still -1 from the defaults, because the choice in the step sound group does not reach this
    // one.
    EXPECT_EQ(o.choice(Option::TapeSoundFixed), -1);
}

// A stored state that chose two buttons of a group ends with the last one
// chosen, as setting real option buttons one after the other does.
TEST(OptionValues, SettingAChosenButtonClearsTheOthersOfItsGroup)
{
    OptionValues o;
    EXPECT_TRUE(o.setChoice(Option::PanelsBuiltInAuto, -1));
    EXPECT_TRUE(o.setChoice(Option::PanelsOneByOne, -1));
    EXPECT_EQ(o.choice(Option::PanelsBuiltInAuto), 0);
    EXPECT_EQ(o.choice(Option::PanelsOneByOne), -1);
    // Writing 0 clears this button and touches no other, so the group is left with none chosen.
    EXPECT_TRUE(o.setChoice(Option::PanelsOneByOne, 0));
    EXPECT_EQ(o.choice(Option::PanelsBuiltInAuto), 0) << "clearing one button chooses no other";
    // The group comes back in full, including the button that was asked about.
    EXPECT_EQ(o.groupOf(Option::TicketDateOfRouteSet),
              (QList<Option>{Option::TicketDateEachDrawing, Option::TicketDateOfRouteSet, Option::TicketDateFixed}));
}

TEST(OptionValues, ValuesOutsideTheConventionsAreRefused)
{
    OptionValues o;
    EXPECT_FALSE(o.setCheck(Option::InfoStopOrderFromZero, 5));
    EXPECT_FALSE(o.setCheck(Option::InfoStopOrderFromZero, -1));
    EXPECT_EQ(o.check(Option::InfoStopOrderFromZero), 0);
    EXPECT_TRUE(o.setCheck(Option::InfoStopOrderFromZero, 1));
    EXPECT_EQ(o.check(Option::InfoStopOrderFromZero), 1);
    // Chosen is -1 for a button, so 1 is refused although a check would take it. The refusal has
    // to come before the group is cleared, or the default button would be lost.
    EXPECT_FALSE(o.setChoice(Option::TicketDateFixed, 1));
    EXPECT_EQ(o.choice(Option::TicketDateEachDrawing), -1) << "a refused state changes nothing";
    // Sixty entries have the positions 0 to 59, so 60 is the first one past the end, and -2 lies
    // below the -1 for no entry.
    EXPECT_FALSE(o.setListIndex(Option::InfoStopOrderCell, 60));
    EXPECT_FALSE(o.setListIndex(Option::InfoStopOrderCell, -2));
    EXPECT_EQ(o.listIndex(Option::InfoStopOrderCell), 0) << "a refused position changes nothing";
    // These are the two ends of the accepted range for a list of five entries.
    EXPECT_TRUE(o.setListIndex(Option::ChimeiFont, 4));
    EXPECT_TRUE(o.setListIndex(Option::ChimeiFont, -1));
}

TEST(OptionValues, ResetBringsBackTheDefaults)
{
    // A colour, a text, a list, a button and a custom colour are changed first, so the reset has
    // something to undo in each.
    OptionValues o;
    o.setColour(Option::DegitLitColour, 0x00112233);
    EXPECT_EQ(o.colour(Option::DegitLitColour), 0x00112233u);
    o.setText(Option::FareFolder, QStringLiteral("/data/"));
    o.setListIndex(Option::ChimeiFont, 2);
    // This clears TapeSoundSync, which has to be chosen again after the reset.
    o.choose(Option::TapeSoundAsync);
    // customColors gives access to the stored values themselves, so the assignment changes the
    // store. Index 16 needs at least 17 entries.
    o.customColors()[16] = 0x123456;
    o.resetToDefaults();
    EXPECT_TRUE(o.text(Option::FareFolder).isEmpty());
    EXPECT_EQ(o.colour(Option::DegitLitColour), 0x72D2F8u);
    EXPECT_EQ(o.listIndex(Option::ChimeiFont), -1);
    EXPECT_EQ(o.choice(Option::TapeSoundSync), -1);
    EXPECT_EQ(o.customColors()[16], 0);
}

} // namespace
