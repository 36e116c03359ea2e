#pragma once

#include <QImage>
#include <QWidget>

// The numbered-ticket preview box picSeirikenPrev: white, borderless, keeping
// its drawing in a retained image that paintEvent copies to the screen. On
// the panel it stands in an area of its own: a ticket that fits is shown at
// its size from the area's top-left corner, a larger one scaled down to fit
// and centred, so that the whole ticket is seen. The image (and its copy)
// keeps the ticket's full size.
class PreviewBox : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewBox(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }
    // Back to plain white at the present size.
    void clear();
    // The box takes the size of its picture, or what of the area it fills.
    void resizeImage(const QSize &size);
    // Where on the panel the box may stand.
    void setArea(const QRect &area);

signals:
    void rightButtonPressed(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place();

    QImage m_image;
    QRect m_area;
};
