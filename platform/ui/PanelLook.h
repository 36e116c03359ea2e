#pragma once

#include "platform/Twips.h"

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>

class QWidget;

// Measures, faces and colours of the operation panel.
namespace PanelLook {

constexpr int pixels(int twips) { return Twips::toPixels(twips); }
constexpr QRect rectFromTwips(int left, int top, int width, int height)
{
    return Twips::rect(left, top, width, height);
}

// The MS faces the panel was laid out in, and the IPA faces standing in for
// them: "ＭＳ ゴシック" is IPAGothic, "ＭＳ Ｐゴシック" IPAPGothic.
enum class Face { Gothic, PGothic };
QFont font(Face face, double points, bool bold = false);

// Colours are 0x00BBGGRR.
QString cssColour(std::uint32_t bgr);
// Text and background of a label or check box; a text colour alone leaves
// the background transparent.
void setColours(QWidget *widget, std::uint32_t text, std::uint32_t background);
void setTextColour(QWidget *widget, std::uint32_t text);
// The caption colour of an ordinary push button (grey still when disabled).
void setButtonTextColour(QWidget *button, std::uint32_t text);

// The outline of a keypad key: a rounded rectangle from (2, 2) to (28, 25)
// with 2 x 2 corners, the right and bottom edges excluded.
QRegion keypadKeyRegion();

} // namespace PanelLook
