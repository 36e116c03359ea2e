#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The inside of the stop-name strip's frame: the part of the canvas that
// shows, on the back colour where the canvas does not reach. It paints every
// pixel of itself, so a scroll step repaints it alone, without the strip's
// border or the board's picture and the many cells beside it.
//
// Places are given in the strip's own pixels; the view shows them `scale`
// times bigger, and the canvas it is given is already drawn at the scale
// times the screen's pixel ratio, so it is copied pixel for pixel.
class ChimeiView : public QWidget
{
public:
    explicit ChimeiView(const QImage &canvas, QWidget *parent);

    // How much bigger than the strip's own pixels the view is shown.
    void setScale(double scale);
    // The canvas's left edge and current top, in the strip's pixels.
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
    // Pixels of the screen, not of the widget: the canvas is copied in these.
    qreal deviceRatio() const;
    QRect canvasRect(int top) const;
    QRect toDevice(const QRect &widgetRect) const;
    QRect toWidget(const QRect &deviceRect) const;

    const QImage &m_canvas;
    QColor m_backColor;
    double m_scale = 1.0;
    int m_canvasLeft = 0;
    int m_canvasTop = 0;
    QRect m_unshown;
};
