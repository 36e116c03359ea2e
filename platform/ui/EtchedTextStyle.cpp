/*
 * Adds a shadow to disabled text and can make controls paint as active, leaving the rest to the
 * proxied base style. The three overrides that take a style option pass through drawWith, which
 * raises the active flag in that option for one base call. applyTo reaches only the widgets that
 * exist when it is called, so a window's children must be made first.
 */
#include "platform/ui/EtchedTextStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

void EtchedTextStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                   bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!enabled && !text.isEmpty()) {
        painter->save();
        painter->setPen(palette.color(QPalette::Disabled, QPalette::Light));
        painter->drawText(rect.translated(1, 1), flags, text);
        painter->restore();
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

template <typename Draw>
void EtchedTextStyle::drawWith(const QStyleOption *option, Draw draw) const
{
    if (!m_drawnAsActive || !option || option->state.testFlag(State_Active)) {
        draw();
        return;
    }
    // The option is the caller's own, lent for this one drawing.
    auto *lent = const_cast<QStyleOption *>(option);
    // Only options without the flag get this far, so clearing it after the draw puts the caller's
    // state back exactly.
    lent->state |= State_Active;
    draw();
    lent->state &= ~State_Active;
}

void EtchedTextStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    drawWith(option, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
}

void EtchedTextStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    drawWith(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
}

void EtchedTextStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    drawWith(option, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}

void EtchedTextStyle::applyTo(QWidget &window)
{
    // Setting a style polishes the widget anew, so those that already have this one are skipped.
    // setStyle takes no ownership: this object must outlive the widgets.
    if (window.style() != this)
        window.setStyle(this);
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->style() != this)
            widget->setStyle(this);
}
