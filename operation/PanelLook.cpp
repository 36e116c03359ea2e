/*
 * Builds the fonts, style sheets and key outline that the panel's widgets use. Colours arrive as
 * numbers with blue in the highest of three bytes and go through cssColour, since style sheets
 * want red first. The colour setters replace a widget's whole style sheet, so a later call on the
 * same widget discards what an earlier one set.
 */
#include "operation/PanelLook.h"

#include <QWidget>

#include <cmath>

namespace PanelLook {

// A size of 9 points becomes 9 * 96 / 72 = 12 pixels; 10 points give 13.33, rounded to 13.
QFont font(Face face, double points, bool bold)
{
    QFont f(face == Face::Gothic ? QStringLiteral("IPAGothic") : QStringLiteral("IPAPGothic"));
    // Laid out at 96 dots per inch: pixel sizes keep the layout whatever the screen says.
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

QString cssColour(std::uint32_t bgr)
{
    // Red is the lowest byte: 0x0080FF gives "#ff8000". Padding to two digits keeps a small part
    // from shifting the others.
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

void setColours(QWidget *widget, std::uint32_t text, std::uint32_t background)
{
    widget->setStyleSheet(QStringLiteral("color: %1; background-color: %2;").arg(cssColour(text), cssColour(background)));
}

void setTextColour(QWidget *widget, std::uint32_t text)
{
    widget->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColour(text)));
}

void setButtonFace(QWidget *button, std::uint32_t background)
{
    const QString face = cssColour(background);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 2px outset %1; border-color: white #404040 #404040 white; }"
                                         "QPushButton:pressed, QPushButton:checked { border-style: inset;"
                                         " border-color: #404040 white white #404040; }"
                                         "QPushButton:disabled { color: #808080; }")
                              .arg(face));
}

QRegion keypadKeyRegion()
{
    // x 2..27 and y 2..24 inclusive, with the four corner pixels cut.
    return QRegion(QRect(3, 2, 24, 23)) + QRegion(QRect(2, 3, 26, 21));
}

} // namespace PanelLook
