#include "settings/ui/PageButton.h"

#include <QPainter>
#include <QStyleOptionButton>

PageButton::PageButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
}

void PageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // A blank run is where the caption is meant to break; it is not shown.
    const QStringList lines = text().split(QChar(0x3000), Qt::SkipEmptyParts);
    QRect area = rect().adjusted(4, 4, -4, -4);
    if (isDown() || isChecked())
        area.translate(1, 1);
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::PlaceholderText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, lines.join(u'\n'));
    // The dialog opens with the focus here: it must show.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
