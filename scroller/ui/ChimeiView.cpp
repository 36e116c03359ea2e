#include "scroller/ui/ChimeiView.h"

#include <QPaintEvent>
#include <QPainter>

ChimeiView::ChimeiView(const QImage &canvas, QWidget *parent)
    : QWidget(parent)
    , m_canvas(canvas)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ChimeiView::setCanvasLeft(int left)
{
    m_canvasLeft = left;
    update();
}

void ChimeiView::moveCanvasTo(int top)
{
    if (top == m_canvasTop)
        return;
    // The canvas moves as a whole: what changes lies where it was or now is.
    const QRect changed = canvasRect(m_canvasTop).united(canvasRect(top)) & rect();
    m_canvasTop = top;
    m_unshown |= changed;
}

void ChimeiView::showMoves(When when)
{
    if (m_unshown.isEmpty())
        return;
    if (when == When::Now)
        repaint(m_unshown);
    else
        update(m_unshown);
    m_unshown = QRect();
}

void ChimeiView::setBackColor(const QColor &colour)
{
    m_backColor = colour;
    update();
}

QRect ChimeiView::canvasRect(int top) const
{
    return QRect(QPoint(m_canvasLeft, top), m_canvas.size());
}

void ChimeiView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect canvas = canvasRect(m_canvasTop);
    const QRect shown = canvas & exposed;
    if (shown != exposed) {
        // The back colour around the canvas: the bands above and below it,
        // and beside it where it is narrower than the exposed part.
        const int top = shown.isEmpty() ? exposed.bottom() + 1 : shown.top();
        const int bottom = shown.isEmpty() ? exposed.bottom() : shown.bottom();
        const auto fill = [&](int x, int y, int width, int height) {
            if (width > 0 && height > 0)
                painter.fillRect(x, y, width, height, m_backColor);
        };
        fill(exposed.left(), exposed.top(), exposed.width(), top - exposed.top());
        fill(exposed.left(), bottom + 1, exposed.width(), exposed.bottom() - bottom);
        if (!shown.isEmpty()) {
            fill(exposed.left(), top, shown.left() - exposed.left(), shown.height());
            fill(shown.right() + 1, top, exposed.right() - shown.right(), shown.height());
        }
    }
    if (!shown.isEmpty())
        painter.drawImage(shown, m_canvas, shown.translated(-canvas.topLeft()));
}
