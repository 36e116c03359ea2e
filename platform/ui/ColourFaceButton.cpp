#include "platform/ui/ColourFaceButton.h"

#include "platform/ui/ColorRef.h"

#include <QPainter>
#include <QStyleOptionButton>

ColourFaceButton::ColourFaceButton(QWidget *parent) : QPushButton(parent)
{
}

void ColourFaceButton::setFace(std::uint32_t colour)
{
    if (colour == m_face)
        return;
    m_face = colour;
    update();
}

void ColourFaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The face is the button: the colour fills it inside a narrow edge, and
    // a checked well gets a dark ring.
    const QRect inner = rect().adjusted(3, 3, -3, -3);
    painter.fillRect(inner, isEnabled() ? colorFromRef(m_face) : colorFromRef(m_face).lighter(130));
    painter.setPen(isChecked() ? QPen(Qt::black, 2) : QPen(QColor(0x80, 0x80, 0x80)));
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}
