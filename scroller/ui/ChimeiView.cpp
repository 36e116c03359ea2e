/*
 * Shows a movable part of a canvas image that someone else owns, filling the rest of the widget
 * with the back colour. moveCanvasTo() only records the new top and collects the touched area in
 * m_unshown; showMoves() turns that area into a paint request and empties it. The other setters
 * ask for a full update themselves. Painting and the change calculation both take the canvas's
 * place from canvasRect(), in screen pixels, so they agree on the rounding.
 */
#include "scroller/ui/ChimeiView.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

// Keeps a reference, not a copy, so the image must outlive the view. Its size is read afresh at
// each use, but a change of its contents repaints nothing by itself.
ChimeiView::ChimeiView(const QImage &canvas, QWidget *parent)
    : QWidget(parent)
    , m_canvas(canvas)
{
    // Qt then erases nothing before a paint, so paintEvent() has to cover every exposed pixel or
    // old content stays visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ChimeiView::setScale(double scale)
{
    m_scale = scale;
    update();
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
    const QRect changed = canvasRect(m_canvasTop).united(canvasRect(top)) & toDevice(rect());
    m_canvasTop = top;
    // Moves before the next showMoves() add up to one bounding rectangle, so intermediate places
    // are repainted too.
    m_unshown |= toWidget(changed);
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

qreal ChimeiView::deviceRatio() const
{
    return devicePixelRatioF();
}

QRect ChimeiView::canvasRect(int top) const
{
    const qreal ratio = m_scale * deviceRatio();
    // lround rounds halves away from zero: at a ratio of 1.5, a top of -3 gives -4.5 and lands on
    // -5.
    return QRect(QPoint(int(std::lround(m_canvasLeft * ratio)), int(std::lround(top * ratio))), m_canvas.size());
}

QRect ChimeiView::toDevice(const QRect &widgetRect) const
{
    const qreal ratio = deviceRatio();
    if (ratio == 1.0)
        return widgetRect;
    // Rounds outward so that partly covered screen pixels count. At a ratio of 1.25, left 1 and
    // width 3 span 1.25 to 5, which becomes left 1 and width 4.
    const int left = int(std::floor(widgetRect.left() * ratio)), top = int(std::floor(widgetRect.top() * ratio));
    const int right = int(std::ceil((widgetRect.left() + widgetRect.width()) * ratio));
    const int bottom = int(std::ceil((widgetRect.top() + widgetRect.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

QRect ChimeiView::toWidget(const QRect &deviceRect) const
{
    const qreal ratio = deviceRatio();
    if (ratio == 1.0 || deviceRect.isEmpty())
        return deviceRect;
    return QRectF(deviceRect.left() / ratio, deviceRect.top() / ratio, deviceRect.width() / ratio,
                  deviceRect.height() / ratio).toAlignedRect();
}

void ChimeiView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Painted in the screen's pixels, so the canvas is copied one to one.
    const qreal ratio = deviceRatio();
    if (ratio != 1.0)
        painter.scale(1 / ratio, 1 / ratio);
    const QRect exposed = toDevice(event->rect()) & toDevice(rect());
    const QRect canvas = canvasRect(m_canvasTop);
    const QRect shown = canvas & exposed;
    if (shown != exposed) {
        // The back colour around the canvas: the bands above and below it,
        // and beside it where it is narrower than the exposed part.
        const int top = shown.isEmpty() ? exposed.bottom() + 1 : shown.top();
        // With no canvas in the exposed part, the first band takes all of it and the second gets
        // height 0.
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
