#pragma once

#include "platform/Twips.h"

#include <QRect>

// Where things sit on the board, in pixels of the board window. The window was
// laid out in twips (15 to a pixel); the tables in BoardLayout.cpp keep those
// numbers so that they can be compared with the layout they came from.
namespace BoardLayout {

constexpr int CellCount = 60;
constexpr int Columns = 10;

QSize boardSize();          // 710 x 284
QSize panelPictureSize();   // 709 x 284

QRect degitRect(int index);  // fare cell 1..60
QRect labelRect(int index);  // ticket-number label 1..60
QRect timeDegitRect(int index); // clock cell 0 (hours) or 1 (minutes)
QRect chimeiRect();          // the stop-name strip

} // namespace BoardLayout
