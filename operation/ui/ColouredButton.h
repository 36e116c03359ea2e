#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPushButton>

#include <array>

// A coloured (graphical) push button of the panel: a flat face of its colour
// with a thin raised edge that sinks while pressed or checked, and a caption
// that breaks into lines when it is wider than the button ("データ送り" on a
// 46-pixel face). Disabled, the caption turns grey. With the focus it shows
// a dotted ring inside its edge, as the panel's other buttons do. It paints
// itself, so a panel of such keys needs no style sheets.
class ColouredButton : public QPushButton
{
    Q_OBJECT

public:
    ColouredButton(const QString &text, QColor face, QWidget *parent = nullptr);

    QColor face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // What a drawn face depends on besides whether it is sunk.
    struct Look
    {
        QString text;
        QFont font;
        QSize size;
        qreal pixelRatio = 0;
        int dpi = 0;
        bool enabled = false;
        bool focused = false;
        bool operator==(const Look &) const = default;
    };
    struct Drawn
    {
        Look look;
        QImage image;
    };

    Look look() const;
    void drawFace(QPainter &painter, bool sunk) const;
    void drawFocusRing(QPainter &painter) const;

    QColor m_face;
    // A click paints the button sunk and raised again; laying out the caption
    // each time costs far more than the rest of a step, so both are kept.
    std::array<Drawn, 2> m_drawn;
};
