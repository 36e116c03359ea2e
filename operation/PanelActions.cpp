#include "operation/PanelActions.h"

#include <cstring>

namespace {

// The digits also on the number pad; the rest on letters named after what
// they do where that is plain (Reset, Section, Late night, Options), the steps on the
// arrows, the backlight on three function keys side by side.
const PanelAction kActions[] = {
    {"digit0", "0", "0; Num+0", PanelButton::Keypad, 0},
    {"digit1", "1", "1; Num+1", PanelButton::Keypad, 1},
    {"digit2", "2", "2; Num+2", PanelButton::Keypad, 2},
    {"digit3", "3", "3; Num+3", PanelButton::Keypad, 3},
    {"digit4", "4", "4; Num+4", PanelButton::Keypad, 4},
    {"digit5", "5", "5; Num+5", PanelButton::Keypad, 5},
    {"digit6", "6", "6; Num+6", PanelButton::Keypad, 6},
    {"digit7", "7", "7; Num+7", PanelButton::Keypad, 7},
    {"digit8", "8", "8; Num+8", PanelButton::Keypad, 8},
    {"digit9", "9", "9; Num+9", PanelButton::Keypad, 9},
    {"route", "系統", "K", PanelButton::Keypad, 10},
    {"section", "区間", "S", PanelButton::Keypad, 11},
    {"reset", "リセット", "R", PanelButton::Reset, 0},
    {"stepBack", "データ戻し", "Left", PanelButton::Step, 0},
    {"stepNext", "データ送り", "Right", PanelButton::Step, 1},
    {"tapeBack", "戻し", "B", PanelButton::Tape, 0},
    {"tapeNext", "送り", "N", PanelButton::Tape, 1},
    {"tapeStop", "■", "M", PanelButton::Tape, 2},
    {"backlightOff", "OFF", "F2", PanelButton::Backlight, 0},
    {"backlightOn1", "ON1", "F3", PanelButton::Backlight, 1},
    {"backlightOn2", "ON2", "F4", PanelButton::Backlight, 2},
    {"lateNight", "深夜料金", "L", PanelButton::LateNight, 0},
    {"clear", "表示消去", "Del", PanelButton::Clear, 0},
    {"settings", "設定...", "O", PanelButton::Settings, 0, false},
};

} // namespace

std::span<const PanelAction> panelActions()
{
    return kActions;
}

const PanelAction *panelAction(const char *name)
{
    for (const PanelAction &action : kActions) {
        if (std::strcmp(action.name, name) == 0)
            return &action;
    }
    return nullptr;
}
