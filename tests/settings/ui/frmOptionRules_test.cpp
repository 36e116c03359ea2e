/*
 * Checks the rules by which one option's state enables, disables, shows or hides the controls of
 * others. The tests drive them in two ways, by clicks in the dialog and by writing the option
 * store and calling refreshFromOptions(), and expect the same outcome from both. OptionRules,
 * built on the dialog fixture, boils the dependent groups down to the three flags of RuleState,
 * while the table kInformation says which controls hang on which check box. Clicks need their page
 * up first; rules() does not.
 */
#include "OptionDialogFixture.h"

#include "settings/ui/PanelPage.h"
#include "settings/ui/PreviewPage.h"

#include <QGroupBox>

namespace {

// One check box and the controls that are enabled only while it is checked. The name labels a
// failure in the trace.
struct InformationCase
{
    const char *name;
    Option check;
    QList<Option> followers;
};

// The refresh test picks rows 0 and 3 by index, so the order of the rows matters.
const InformationCase kInformation[] = {
    {"stop order: its cell and 0から数える", Option::InfoStopOrder,
     {Option::InfoStopOrderCell, Option::InfoStopOrderFromZero}},
    {"ticket number: its cell", Option::InfoTicketNumber, {Option::InfoTicketNumberCell}},
    {"route number: its cell", Option::InfoRouteNumber, {Option::InfoRouteNumberCell}},
    {"data value: its column and its cell", Option::InfoDataColumn,
     {Option::InfoDataColumnNumber, Option::InfoDataColumnCell}},
};

// The dependent controls as the user sees them, one flag per rule.
struct RuleState
{
    bool frame3;
    bool pictureGroups; // enabled and visible, all three
    bool previewGroups; // enabled and visible, both
    bool operator==(const RuleState &) const = default;
};

class OptionRules : public OptionDialogTest
{
protected:
    RuleState rules() const
    {
        const PanelPage &panel = *dialog->panelPage();
        // Two tallies, all three on and all three off, because a single flag could not reveal a
        // mixed state. With one group shown and two hidden both end up false, and the check after
        // the loop fails.
        bool pictures = true, picturesOff = true;
        for (int i = 0; i < 3; ++i) {
            // isVisibleTo() asks whether the group would show if its page did, so the answer does
            // not depend on which page is up.
            const bool shown = panel.Frame6(i)->isEnabled() && panel.Frame6(i)->isVisibleTo(&panel);
            pictures = pictures && shown;
            // isHidden() is true for a group that was hidden itself, not for one whose page is
            // merely down, so the two cases stay apart.
            picturesOff = picturesOff && !panel.Frame6(i)->isEnabled() && panel.Frame6(i)->isHidden();
        }
        EXPECT_TRUE(pictures || picturesOff) << "the three picture groups go together";
        const PreviewPage &preview = *dialog->previewPage();
        const bool previewOn = preview.Frame10()->isEnabled() && preview.Frame10()->isVisibleTo(&preview)
                               && preview.Frame7()->isEnabled() && preview.Frame7()->isVisibleTo(&preview);
        const bool previewOff = !preview.Frame10()->isEnabled() && preview.Frame10()->isHidden()
                                && !preview.Frame7()->isEnabled() && preview.Frame7()->isHidden();
        EXPECT_TRUE(previewOn || previewOff) << "the two preview groups go together";
        return {panel.Frame3()->isEnabled(), pictures, previewOn};
    }
    void expectInformationEnabled(const InformationCase &c, bool on) const
    {
        for (Option follower : c.followers)
            EXPECT_EQ(control<QWidget>(follower)->isEnabled(), on) << optionControlName(follower);
    }
};

TEST_F(OptionRules, StartStateHasEveryDependentControlOff)
{
    EXPECT_EQ(rules(), (RuleState{false, false, false}));
    for (const InformationCase &c : kInformation) {
        SCOPED_TRACE(c.name);
        expectInformationEnabled(c, false);
    }
}

TEST_F(OptionRules, Check1EnablesFrame3WithTheLabelColoursStyleAndZeroPad)
{
    page(1);
    auto *check1 = control<QCheckBox>(Option::ShowTicketLabels);
    tick(check1);
    EXPECT_TRUE(rules().frame3);
    EXPECT_EQ(options().check(Option::ShowTicketLabels), 1);
    for (Option inside : {Option::LabelColourOff, Option::LabelColourOn1, Option::LabelColourOn2,
                          Option::NumberingStyle, Option::ZeroPadLabels})
        EXPECT_TRUE(control<QWidget>(inside)->isEnabled()) << optionControlName(inside);
    tick(check1);
    EXPECT_FALSE(rules().frame3);
    // One control stands for the others inside the frame: Qt disables the children of a widget
    // along with it.
    EXPECT_FALSE(control<QWidget>(Option::NumberingStyle)->isEnabled());
}

TEST_F(OptionRules, EachInformationCheckEnablesItsListsAndADisabledCheckKeepsItsState)
{
    page(2);
    for (const InformationCase &c : kInformation) {
        SCOPED_TRACE(c.name);
        auto *check = control<QCheckBox>(c.check);
        tick(check);
        expectInformationEnabled(c, true);
        // Only one of the four checks is on at a time in this loop, so the followers of the other
        // three must be off. A check wired to a neighbour's list would show up here.
        for (const InformationCase &other : kInformation)
            if (other.check != c.check)
                expectInformationEnabled(other, false);
        // This follower takes a click only while it is enabled, so it is ticked here. Its check is
        // left on, so that the lines after the loop can see it survive being disabled.
        if (c.check == Option::InfoStopOrder)
            tick(control<QCheckBox>(Option::InfoStopOrderFromZero));
        tick(check);
        expectInformationEnabled(c, false);
    }
    auto *fromZero = control<QCheckBox>(Option::InfoStopOrderFromZero);
    EXPECT_FALSE(fromZero->isEnabled());
    EXPECT_TRUE(fromZero->isChecked()) << "0から数える keeps its check while disabled";
    // The store keeps its 1 as well, so disabling the box does not write a 0.
    EXPECT_EQ(options().check(Option::InfoStopOrderFromZero), 1);
    tick(fromZero);
    EXPECT_TRUE(fromZero->isChecked()) << "a disabled check box takes no click";
}

TEST_F(OptionRules, PictureGroupsShowExactlyWhileBuiltInAutoIsNotChosen)
{
    page(1);
    auto *automatic = control<QRadioButton>(Option::PanelsBuiltInAuto);
    auto *oneByOne = control<QRadioButton>(Option::PanelsOneByOne);
    tick(oneByOne);
    EXPECT_TRUE(rules().pictureGroups);
    EXPECT_TRUE(options().isChosen(Option::PanelsOneByOne));
    EXPECT_FALSE(options().isChosen(Option::PanelsBuiltInAuto));
    tick(automatic);
    EXPECT_FALSE(rules().pictureGroups);
    tick(automatic); // chosen again: still hidden
    EXPECT_FALSE(rules().pictureGroups);
    tick(oneByOne);
    EXPECT_TRUE(rules().pictureGroups);
    // Choosing inside a group re-evaluates the rule and leaves the groups up.
    tick(control<QRadioButton>(Option::PanelOn2User));
    EXPECT_TRUE(rules().pictureGroups);
    EXPECT_TRUE(options().isChosen(Option::PanelOn2User));
    EXPECT_FALSE(options().isChosen(Option::PanelOn2BuiltIn));
}

TEST_F(OptionRules, PreviewSwitchShowsThePluginAndDateGroups)
{
    // The page must be up, because the two hosts are tested with isVisible(), which is false on a
    // hidden page.
    page(5);
    auto *preview = control<QCheckBox>(Option::UseSeiriPrev);
    tick(preview);
    EXPECT_TRUE(rules().previewGroups);
    EXPECT_TRUE(dialog->previewPage()->ticketPluginHost()->isVisible());
    EXPECT_TRUE(dialog->previewPage()->ticketDateHost()->isVisible());
    tick(preview);
    EXPECT_FALSE(rules().previewGroups);
}

TEST_F(OptionRules, AProgrammaticSetThenRefreshIsLikeTheUsersClicks)
{
    // These values go into the store without a click. refreshFromOptions() then has to bring the
    // widgets, the dependent groups and the digit preview in line with them.
    OptionValues &store = options();
    store.setCheck(Option::ShowTicketLabels, 1);
    store.choose(Option::PanelsOneByOne);
    store.setCheck(Option::UseSeiriPrev, 1);
    store.setCheck(Option::InfoDataColumn, 1);
    // Index 149 is the last of 150 entries that count from 1, so the box must read 150 afterwards.
    store.setListIndex(Option::InfoDataColumnNumber, 149);
    store.setListIndex(Option::ChimeiFont, 3);
    store.setText(Option::FareFolder, QStringLiteral("/data/運賃"));
    store.choose(Option::StepSoundByColumn);
    store.setColour(Option::DegitLitColour, 0x0000FF);
    store.setColour(Option::ChimeiTextColour, 0x00FF00);
    dialog->refreshFromOptions();

    EXPECT_EQ(rules(), (RuleState{true, true, true}));
    expectInformationEnabled(kInformation[3], true);
    expectInformationEnabled(kInformation[0], false);
    EXPECT_TRUE(control<QCheckBox>(Option::ShowTicketLabels)->isChecked());
    EXPECT_EQ(control<QComboBox>(Option::InfoDataColumnNumber)->currentText(), QStringLiteral("150"));
    EXPECT_EQ(control<QComboBox>(Option::ChimeiFont)->currentIndex(), 3);
    EXPECT_EQ(control<QLineEdit>(Option::FareFolder)->text(), QStringLiteral("/data/運賃"));
    EXPECT_TRUE(control<QRadioButton>(Option::StepSoundByColumn)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(Option::StepSoundFixed)->isChecked());
    EXPECT_EQ(control<ColourFaceButton>(Option::ChimeiTextColour)->face(), 0x00FF00u);
    EXPECT_EQ(dialog->M_Degit1()->DegitForeColor(), 0x0000FFu) << "the preview follows as after a click";

    // And back: the rules switch off again.
    store.setCheck(Option::ShowTicketLabels, 0);
    store.choose(Option::PanelsBuiltInAuto);
    store.setCheck(Option::UseSeiriPrev, 0);
    store.setCheck(Option::InfoDataColumn, 0);
    // The index -1 takes the selection away, which is also this list's state at the start.
    store.setListIndex(Option::ChimeiFont, -1);
    dialog->refreshFromOptions();
    EXPECT_EQ(rules(), (RuleState{false, false, false}));
    expectInformationEnabled(kInformation[3], false);
    EXPECT_EQ(control<QComboBox>(Option::ChimeiFont)->currentIndex(), -1);
}

TEST_F(OptionRules, NoPanelButtonChosenShowsNoneAndCountsAsNotAutomatic)
{
    // A 0 leaves neither button of the pair chosen. The groups must show even so, since the rule
    // asks whether the built-in choice is off, not whether the one-by-one choice is on.
    options().setChoice(Option::PanelsBuiltInAuto, 0);
    dialog->refreshFromOptions();
    EXPECT_FALSE(control<QRadioButton>(Option::PanelsBuiltInAuto)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(Option::PanelsOneByOne)->isChecked());
    EXPECT_TRUE(rules().pictureGroups);
    // A click still chooses exactly one.
    page(1);
    tick(control<QRadioButton>(Option::PanelsBuiltInAuto));
    EXPECT_TRUE(control<QRadioButton>(Option::PanelsBuiltInAuto)->isChecked());
    EXPECT_FALSE(rules().pictureGroups);
}

TEST_F(OptionRules, RefreshAnnouncesItselfForTheEmbeddedTicketPage)
{
    int announced = 0;
    QObject::connect(dialog.get(), &frmOption::optionsRefreshed, [&] { ++announced; });
    dialog->refreshFromOptions();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(dialog->previewPage()->ticketPluginHost()->objectName(), QStringLiteral("ticketPluginHost"));
    EXPECT_EQ(dialog->previewPage()->ticketDateHost()->objectName(), QStringLiteral("ticketDateHost"));
    // The hosts sit inside the two groups, so whatever is placed in them is hidden and shown along
    // with the groups.
    EXPECT_EQ(dialog->previewPage()->ticketPluginHost()->parentWidget(), dialog->previewPage()->Frame10());
    EXPECT_EQ(dialog->previewPage()->ticketDateHost()->parentWidget(), dialog->previewPage()->Frame7());
    // A layout is a child object of its widget too, hence 1 and not 0 for an empty host.
    EXPECT_TRUE(dialog->previewPage()->ticketPluginHost()->children().size() == 1) << "only its layout: empty";
}

} // namespace
