#pragma once

#include <QString>

#include <cstdint>

class Form1;

// Setting up the board from the options.

// Blanks the 60 fare cells: only their unlit places show.
void ResetAllDegits(Form1 &board);

// Numbers the ticket-number labels in one of the twelve styles (the list
// index of the numbering option) with or without the zero pad (a check-box
// value, 0 unchecked). Reports a failure in an error box and keeps the labels
// as far as they were set.
void SeirikenNumSet(Form1 &board, std::int16_t style, std::int16_t zeroPad);

// The start-up option defaults, the OFF panel picture, then SetProp.
void InitBoardOptions(Form1 &board);

// Applies every board option to the board, in a fixed order, ending with the
// backlight of the mode the board has chosen.
void SetProp(Form1 &board);

// The text of a label number: decimal, two digits at least when padded,
// in full-width digits.
QString seirikenNumberText(int number, bool zeroPad);
