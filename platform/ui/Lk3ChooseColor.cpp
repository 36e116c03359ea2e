/*
 * Routes a colour request to the installed chooser or, when none is set, to a modal
 * ColourChooserDialog; the chooser lives in one function static that the setter overwrites.
 */
#include "platform/ui/Lk3ChooseColor.h"

#include "platform/ui/ColourChooserDialog.h"

namespace {

ColourChooser &colourChooser()
{
    static ColourChooser chooser;
    return chooser;
}

std::int32_t showColourDialog(QWidget *owner, std::int32_t &colour, CustomColours &custom)
{
    ColourChooserDialog dialog(owner, std::uint32_t(colour), custom);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // Written only after acceptance, so cancelling leaves the caller's values untouched.
    colour = std::int32_t(dialog.chosenColour());
    custom = dialog.customColours();
    return 1;
}

} // namespace

std::int32_t Lk3ChooseColor(QWidget *owner, std::int32_t &colour, CustomColours &custom)
{
    return colourChooser() ? colourChooser()(owner, colour, custom) : showColourDialog(owner, colour, custom);
}

void setColourChooser(ColourChooser chooser)
{
    colourChooser() = std::move(chooser);
}
