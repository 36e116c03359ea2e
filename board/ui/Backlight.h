#pragma once

#include <cstdint>

class Form1;

// The backlight switch of the operation panel ("OFF", "ON1", "ON2").
// Puts the mode's panel picture on the board (built-in or the user's file,
// as the options say), colours the 60 ticket-number labels for the mode and
// reports a picture that cannot be loaded. A mode outside 0..2 changes no
// picture and paints the labels black. The board remembers the chosen mode.
void Option4_Click(Form1 &board, int index);
