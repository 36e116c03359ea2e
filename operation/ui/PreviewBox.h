#pragma once

#include <QImage>
#include <QWidget>

// The numbered-ticket preview box picSeirikenPrev: white, borderless, keeping
// its drawing in a retained image that paintEvent only copies to the screen.
class PreviewBox : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewBox(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }
    // Back to plain white at the present size.
    void clear();
    // The box takes the size of its picture.
    void resizeImage(const QSize &size);

signals:
    void rightButtonPressed(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};
