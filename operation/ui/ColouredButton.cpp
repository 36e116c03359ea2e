#include "operation/ui/ColouredButton.h"

#include <QPainter>

namespace {

const QColor kLightEdge(Qt::white);
const QColor kDarkEdge(0x40, 0x40, 0x40);
const QColor kDisabledText(0x80, 0x80, 0x80);
constexpr int kEdge = 2;
// The ring sits this far inside the face's outline: clear of the raised edge
// and inside a keypad key's rounded outline, which starts 2 pixels in.
constexpr int kFocusInset = kEdge + 2;

} // namespace

ColouredButton::ColouredButton(const QString &text, QColor face, QWidget *parent)
    : QPushButton(text, parent), m_face(face)
{
}

ColouredButton::Look ColouredButton::look() const
{
    return {text(), font(), size(), devicePixelRatioF(), logicalDpiY(), isEnabled(), hasFocus()};
}

// The face is kept; a change of focus alone must still be drawn anew.
void ColouredButton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    update();
}

void ColouredButton::focusOutEvent(QFocusEvent *event)
{
    QPushButton::focusOutEvent(event);
    update();
}

void ColouredButton::paintEvent(QPaintEvent *)
{
    const bool sunk = isDown() || isChecked();
    Drawn &drawn = m_drawn[sunk ? 1 : 0];
    const Look now = look();
    if (drawn.image.isNull() || !(drawn.look == now)) {
        // Drawn at the button's own resolution and font size, so the copy
        // shows the very pixels painting the button directly would.
        QImage image(now.size * now.pixelRatio, QImage::Format_RGB32);
        image.setDevicePixelRatio(now.pixelRatio);
        image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(now.dpi / 0.0254));
        QPainter painter(&image);
        drawFace(painter, sunk);
        painter.end();
        drawn = {now, image};
    }
    QPainter painter(this);
    painter.drawImage(0, 0, drawn.image);
}

void ColouredButton::drawFace(QPainter &painter, bool sunk) const
{
    const QRect whole = rect();
    painter.fillRect(whole, m_face);

    const QColor topLeft = sunk ? kDarkEdge : kLightEdge;
    const QColor bottomRight = sunk ? kLightEdge : kDarkEdge;
    for (int i = 0; i < kEdge; ++i) {
        const QRect r = whole.adjusted(i, i, -i, -i);
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }

    if (hasFocus())
        drawFocusRing(painter);

    painter.setPen(isEnabled() ? QColor(Qt::black) : kDisabledText);
    painter.setFont(font());
    const QRect area = whole.adjusted(kEdge, kEdge, -kEdge, -kEdge).translated(sunk ? 1 : 0, sunk ? 1 : 0);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
}

// One pixel wide, dotted, black: it shows on the grey, yellow and green
// faces alike, and at twice the pixels it is drawn twice as wide.
void ColouredButton::drawFocusRing(QPainter &painter) const
{
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect()).adjusted(kFocusInset + 0.5, kFocusInset + 0.5, -kFocusInset - 0.5,
                                                -kFocusInset - 0.5);
    painter.drawRect(ring);
}
