/*
 * Keeps a picture in an image of its own and shows it one to one, or scaled down when its area is
 * too small. A new image or area goes through place, which sets the widget's geometry; paintEvent
 * compares that size with the image's to choose between copying the changed part and scaling the
 * whole.
 */
#include "operation/ui/PreviewBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QSize kDesignSize(220, 93); // 3300 x 1395 twips
}

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeImage(kDesignSize);
}

void PreviewBox::clear()
{
    m_image.fill(Qt::white);
    update();
}

void PreviewBox::resizeImage(const QSize &size)
{
    // A new QImage starts with undefined pixels, so the clear below is needed.
    m_image = QImage(size, QImage::Format_RGB32);
    place();
    clear();
}

void PreviewBox::setArea(const QRect &area)
{
    m_area = area;
    place();
}

void PreviewBox::place()
{
    if (m_area.isEmpty()) {
        resize(m_image.size());
        return;
    }
    const QSize full = m_image.size();
    if (full.width() <= m_area.width() && full.height() <= m_area.height()) {
        setGeometry(QRect(m_area.topLeft(), full));
        return;
    }
    // A 400 x 100 picture in a 200 x 100 area becomes 200 x 50 and stands 25 pixels down; a very
    // thin one keeps at least one pixel.
    const QSize shown = full.scaled(m_area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QPoint offset((m_area.width() - shown.width()) / 2, (m_area.height() - shown.height()) / 2);
    setGeometry(QRect(m_area.topLeft() + offset, shown));
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (size() == m_image.size()) {
        painter.drawImage(event->rect(), m_image, event->rect());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
