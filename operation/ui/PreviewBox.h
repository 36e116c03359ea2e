#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The numbered-ticket preview box picSeirikenPrev: white, borderless, keeping
// its drawing in a retained image that paintEvent copies to the screen. On
// the panel it stands in an area of its own: a ticket that fits is shown at
// its size from the area's top-left corner, a larger one scaled down to fit
// and centred, so that the whole ticket is seen. The image (and its copy)
// keeps the ticket's full size. A step's ticket may be drawn later than it
// is handed over: the box shows the ticket before it until then, and
// whoever reads the image finds it drawn.
class PreviewBox : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewBox(QWidget *parent = nullptr);

    const QImage &image() const;
    QImage &image();
    // Back to plain white at the present size; a ticket still to be drawn
    // is dropped.
    void clear();
    // The same, as the first part of a drawing still to come.
    void clearLater();
    // The ticket to draw into the image after what is pending, not yet drawn.
    void setPendingDrawing(std::function<void(QImage &)> draw);
    // Draws it once the window `first` has put on the screen what it has
    // to show now (the board's cells and strip of the same step).
    void drawPendingAfter(QWidget &first);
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
    void drawPending() const;

    mutable QImage m_image;
    mutable std::function<void(QImage &)> m_pending;
    QRect m_area;
};
