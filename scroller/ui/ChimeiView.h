#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The inside of the stop-name strip's frame: the part of the canvas that
// shows, on the back colour where the canvas does not reach. It paints every
// pixel of itself, so a scroll step repaints it alone, without the strip's
// border or the board's picture and the many cells beside it.
class ChimeiView : public QWidget
{
public:
    explicit ChimeiView(const QImage &canvas, QWidget *parent);

    // The canvas's left edge and current top, in this widget's coordinates.
    void setCanvasLeft(int left);
    // Moves the canvas to `top`; the rows whose picture changes wait for
    // showMoves(). None change when the canvas is out of sight before and after.
    void moveCanvasTo(int top);
    enum class When { Now, Later };
    // Repaints the rows changed by the moves so far, at once or with the
    // other pending paints.
    void showMoves(When when);
    void setBackColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect canvasRect(int top) const;

    const QImage &m_canvas;
    QColor m_backColor;
    int m_canvasLeft = 0;
    int m_canvasTop = 0;
    QRect m_unshown;
};
