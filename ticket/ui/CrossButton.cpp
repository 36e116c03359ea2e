/*
 * Shows a cross on a push button, either as a font glyph or as two painted lines; the constructor
 * decides once, and paintEvent follows m_drawsCross.
 */
#include "ticket/ui/CrossButton.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
const QString kMarlett = QStringLiteral("Marlett");
}

CrossButton::CrossButton(QWidget *parent) : QPushButton(parent)
{
    if (QFontDatabase::families().contains(kMarlett)) {
        setFont(QFont(kMarlett));
        setText(QStringLiteral("r"));
    } else {
        m_drawsCross = true;
    }
}

void CrossButton::paintEvent(QPaintEvent *event)
{
    // The base paints first, so the cross lies on top of the button's frame.
    QPushButton::paintEvent(event);
    if (!m_drawsCross)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText),
                        1.6, Qt::SolidLine, Qt::RoundCap));
    // A third of the shorter side, at least 4 pixels: 24 by 30 gives 8.
    const int side = std::max(4, std::min(width(), height()) / 3);
    const QRect cross(QPoint(0, 0), QSize(side, side));
    const QRect at = cross.translated(rect().center() - cross.center());
    painter.drawLine(at.topLeft(), at.bottomRight());
    painter.drawLine(at.topRight(), at.bottomLeft());
}
