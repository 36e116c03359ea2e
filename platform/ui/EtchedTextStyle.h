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

    // Gives `window` and every widget inside it this style.
    void applyTo(QWidget &window);
};
