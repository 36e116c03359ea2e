#include "board/ui/Backlight.h"

#include "platform/ui/ErrorBox.h"
#include "board/ui/Form1.h"
#include "board/ui/PanelPicture.h"
#include "settings/OptionValues.h"

#include <optional>

namespace {

// Per mode: the label colour option, and the options that pick the user's
// picture instead of the built-in one.
struct BacklightMode
{
    Option labelColour;
    Option userPanelChoice;
    Option userPanelFile;
};

const BacklightMode kModes[] = {
    {Option::LabelColourOff, Option::PanelOffUser, Option::PanelFileOff},
    {Option::LabelColourOn1, Option::PanelOn1User, Option::PanelFileOn1},
    {Option::LabelColourOn2, Option::PanelOn2User, Option::PanelFileOn2},
};

bool chosen(Option option)
{
    return options().isChosen(option);
}

// Puts the mode's picture on the board; a failure number when the user's
// file could not be loaded (the board then keeps its picture).
std::optional<int> showModePicture(Form1 &board, int index)
{
    const BacklightMode &mode = kModes[index];
    if (!(chosen(Option::PanelsOneByOne) && chosen(mode.userPanelChoice))) {
        board.setPicture(board.imgRes(index));
        return std::nullopt;
    }
    const QString fileName = options().text(mode.userPanelFile);
    // A missing user file is no error: the board keeps the picture it had.
    if (!PanelPicture::FileExists(fileName))
        return std::nullopt;
    const PanelPicture::Loaded loaded = PanelPicture::load(fileName);
    if (loaded.error)
        return *loaded.error;
    board.setPicture(loaded.image);
    return std::nullopt;
}

void reportPictureError(Form1 &board, int error)
{
    const QString text = QStringLiteral("エラーです。\n\nエラーコード：") + QString::number(error)
                         + PanelPicture::detailText(error);
    ErrorBox::show(&board, QStringLiteral("エラー"), text);
}

} // namespace

void Option4_Click(Form1 &board, int index)
{
    std::uint32_t labelColour = 0;
    if (index >= 0 && index <= 2) {
        board.setBacklight(index);
        labelColour = options().colour(kModes[index].labelColour);
        if (const std::optional<int> error = showModePicture(board, index))
            reportPictureError(board, *error);
    }
    board.setLabelColour(labelColour);
}
