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
    m_image = QImage(size, QImage::Format_RGB32);
    resize(size);
    clear();
}

void PreviewBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightButtonPressed(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
