#include "platform/ui/EtchedTextStyle.h"

#include <QPainter>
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

void EtchedTextStyle::applyTo(QWidget &window)
{
    if (window.style() != this)
        window.setStyle(this);
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->style() != this)
            widget->setStyle(this);
}
