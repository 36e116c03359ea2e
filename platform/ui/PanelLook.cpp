#include "platform/ui/PanelLook.h"

#include "platform/ui/ColorRef.h"

#include <QWidget>

#include <cmath>

namespace PanelLook {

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
    return colorFromRef(bgr).name();
}

// Palettes rather than style sheets: a style sheet on each of the panel's
// controls made the panel take several times as long to appear.
void setColours(QWidget *widget, std::uint32_t text, std::uint32_t background)
{
    QPalette look = widget->palette();
    look.setColor(widget->foregroundRole(), colorFromRef(text));
    look.setColor(widget->backgroundRole(), colorFromRef(background));
    widget->setPalette(look);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, std::uint32_t text)
{
    QPalette look = widget->palette();
    look.setColor(widget->foregroundRole(), colorFromRef(text));
    widget->setPalette(look);
    widget->setAutoFillBackground(false);
}

void setButtonTextColour(QWidget *button, std::uint32_t text)
{
    QPalette look = button->palette();
    look.setColor(QPalette::Active, QPalette::ButtonText, colorFromRef(text));
    look.setColor(QPalette::Inactive, QPalette::ButtonText, colorFromRef(text));
    button->setPalette(look);
}

QRegion keypadKeyRegion()
{
    // x 2..27 and y 2..24 inclusive, with the four corner pixels cut.
    return QRegion(QRect(3, 2, 24, 23)) + QRegion(QRect(2, 3, 26, 21));
}

} // namespace PanelLook
