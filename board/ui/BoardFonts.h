#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

// The faces of the board, chosen in this one place.
//
// Digit cells: the three seven-segment faces "M_DegitA", "M_DegitB" and
// "M_DegitC" are DSEG7 Classic, DSEG7 Modern and DSEG7 Classic Mini (Debian
// package fonts-dseg), loaded from their files by the program itself.
//
// Ticket-number labels: the digit face of the labels is IPAGothic and the
// proportional gothic face for the word styles is IPAPGothic (Debian package
// fonts-ipafont-gothic), both registered by the program.
namespace BoardFonts {

// The font file of a digit face; style 1 is "M_DegitB", 2 "M_DegitC",
// anything else "M_DegitA". Empty when the file cannot be found.
QString degitFaceFile(std::int16_t degitStyle, bool bold);

// Families used for the labels. Registers the files on first use.
QString labelDigitFamily();
QString labelTextFamily();

// Whether a family can be used (it is installed or registered).
bool familyAvailable(const QString &family);

// The layout font of the labels: the digit family, 12.75 pt bold (17 pixels),
// `scale` times as large on a board shown bigger.
QFont labelFont(const QString &family, double scale = 1.0);
int labelPixelSize(double scale);

// Tests point the label families at faces that do not exist to see the
// failure path; an empty text restores the default.
void overrideLabelFamilies(const QString &digitFamily, const QString &textFamily);

} // namespace BoardFonts
