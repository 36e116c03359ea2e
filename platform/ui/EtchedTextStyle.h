#pragma once

#include <QProxyStyle>

// The application's style, drawing the captions of disabled controls etched
// as the classic grey windows do: the text in the palette's disabled colour
// over a shadow in its light colour, one pixel down and right. A window
// hands it to each of its widgets (a style is not inherited by children).
class EtchedTextStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // Gives `window` and every widget inside it this style.
    void applyTo(QWidget &window);

    // While on, controls are drawn as in the active window, whether theirs
    // is or not: a window painted unseen before it is first shown leaves in
    // the style's caches the pictures its first showing asks for.
    void setDrawnAsActive(bool active) { m_drawnAsActive = active; }

private:
    template <typename Draw>
    void drawWith(const QStyleOption *option, Draw draw) const;

    bool m_drawnAsActive = false;
};
