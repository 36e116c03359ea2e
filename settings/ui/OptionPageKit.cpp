/*
 * Small helpers that create and place the controls shared by the option pages. Positions are
 * relative to the parent widget, and nothing is laid out again later, so sizes and fonts must be
 * final when a helper is called.
 */
#include "settings/ui/OptionPageKit.h"

#include "platform/ui/ColourFaceButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace OptionPageKit {

QLabel *label(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel *note(QWidget *parent, const QString &text, const QRect &place)
{
    QLabel *l = label(parent, text, place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

PathRow pathRow(QWidget *parent, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    // The box gives up the button's width and a 2 pixel gap. For x 16 and width 501 the box is 475
    // wide and the button starts at 493.
    box->setGeometry(place.x(), place.y(), place.width() - DotsWidth - 2, place.height());
    auto *dots = new QPushButton(QStringLiteral("..."), parent);
    // QRect::right() is x + width - 1, hence the + 1.
    dots->setGeometry(place.right() + 1 - DotsWidth, place.y(), DotsWidth, place.height());
    return {box, dots};
}

ColourFaceButton *colourButton(QWidget *parent, const QPoint &at)
{
    auto *button = new ColourFaceButton(parent);
    button->setGeometry(at.x(), at.y(), 44, RowHeight);
    return button;
}

void putInGap(QCheckBox *sentence, const QString &before, const QString &gap, QComboBox *list)
{
    QStyleOptionButton option;
    option.initFrom(sentence);
    option.text = sentence->text();
    // The style tells where the caption starts beside the check mark; the advance of the text
    // before the gap is added to that.
    const QRect text = sentence->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, sentence);
    const QFontMetrics metrics(sentence->font());
    const int left = sentence->x() + text.left() + metrics.horizontalAdvance(before);
    const int width = metrics.horizontalAdvance(gap);
    // Reparent first: the geometry is relative to the sentence's parent, and raise() orders the
    // list among its siblings there.
    list->setParent(sentence->parentWidget());
    list->setGeometry(left + 1, sentence->y(), width - 2, sentence->height());
    list->raise();
}

QString listGap()
{
    return QStringLiteral("　　　　  ");
}

} // namespace OptionPageKit
