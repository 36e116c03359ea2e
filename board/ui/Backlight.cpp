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
    const char *labelColour;
    const char *userPanelChoice;
    const char *userPanelFile;
};

const BacklightMode kModes[] = {
    {"Command5(0)", "Option3(6)", "txtSelectPanel(0)"}, // OFF
    {"Command5(1)", "Option3(2)", "txtSelectPanel(1)"}, // ON1
    {"Command5(2)", "Option3(5)", "txtSelectPanel(2)"}, // ON2
};

bool chosen(const char *option)
{
    return options().choice(QLatin1String(option)) != 0;
}

// Puts the mode's picture on the board; a failure number when the user's
// file could not be loaded (the board then keeps its picture).
std::optional<int> showModePicture(Form1 &board, int index)
{
    const BacklightMode &mode = kModes[index];
    if (!(chosen("Option3(1)") && chosen(mode.userPanelChoice))) {
        board.setPicture(board.imgRes(index));
        return std::nullopt;
    }
    const QString fileName = options().text(QLatin1String(mode.userPanelFile));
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
        labelColour = options().colour(QLatin1String(kModes[index].labelColour));
        if (const std::optional<int> error = showModePicture(board, index))
            reportPictureError(board, *error);
    }
    board.setLabelColour(labelColour);
}
