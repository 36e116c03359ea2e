#include "operation/ui/PreviewBox.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr QSize kDesignSize(220, 93); // 3300 x 1395 twips
}

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeImage(kDesignSize);
}

const QImage &PreviewBox::image() const
{
    drawPending();
    return m_image;
}

QImage &PreviewBox::image()
{
    drawPending();
    return m_image;
}

void PreviewBox::clear()
{
    m_pending = nullptr;
    m_image.fill(Qt::white);
    update();
}

void PreviewBox::clearLater()
{
    m_pending = [](QImage &image) { image.fill(Qt::white); };
}

void PreviewBox::setPendingDrawing(std::function<void(QImage &)> draw)
{
    m_pending = [before = std::move(m_pending), draw = std::move(draw)](QImage &image) {
        if (before)
            before(image);
        draw(image);
    };
}

void PreviewBox::drawPendingAfter(QWidget &first)
{
    if (!m_pending)
        return;
    QTimer::singleShot(0, this, [this, first = QPointer<QWidget>(&first)] {
        // The board's repaint of this step, if it has not yet run, first; the
        // ticket a turn of the event loop later, after what that repaint
        // brought along.
        if (first)
            QCoreApplication::sendPostedEvents(first, QEvent::UpdateRequest);
        QTimer::singleShot(0, this, [this] {
            if (!m_pending)
                return;
            drawPending();
            update();
        });
    });
}

void PreviewBox::drawPending() const
{
    if (auto draw = std::exchange(m_pending, nullptr))
        draw(m_image);
}

void PreviewBox::resizeImage(const QSize &size)
{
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
