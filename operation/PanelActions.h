#pragma once

#include <span>

// The panel's buttons that a driver works, each once: by a name of its own
// (for anything that presses them from elsewhere), its caption, the key it
// sits on and the button it clicks. The keyboard works the panel through this
// list; a panel worked from elsewhere takes the same list, so the two cannot
// drift apart.
enum class PanelButton {
    Keypad,      // CommandButton1(index): 0-9, 10 系統, 11 区間
    Reset,       // the リセット of the entry frame in front
    Clear,       // Check1 表示消去
    Step,        // Command2(index): 0 データ戻し, 1 データ送り
    Tape,        // 0 cmdTapeBack, 1 cmdTapeNext, 2 cmdTapeStop
    Backlight,   // Option4(index): 0 OFF, 1 ON1, 2 ON2
    LateNight,   // Check2 深夜料金
    Settings,    // Command4 設定...
};

struct PanelAction
{
    const char *name;     // ASCII, stable: "digit0", "route", "reset", ...
    const char *caption;  // the button's caption, UTF-8
    const char *keys;     // Qt's portable key text; "; " between a key and its alternative
    PanelButton button;
    int index;            // which of the button's kind
    // Whether a panel worked from elsewhere (the web panel) has it too: not
    // a button that opens a window on this desktop.
    bool fromElsewhere = true;
};

std::span<const PanelAction> panelActions();
// The action of that name, or none.
const PanelAction *panelAction(const char *name);
