/*
 * Builds the options page for the stop-name strip, binding two colour buttons, a font list and a
 * bold check box to their options through the binder, with no rules between them.
 */
#include "settings/ui/ChimeiPage.h"

#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"

#include <QCheckBox>
#include <QComboBox>

using namespace OptionPageKit;

ChimeiPage::ChimeiPage(OptionBinder &binder, QWidget *parent)
    : OptionPage(QStringLiteral("停名の設定"), binder, parent)
{
    // Captions start at 16 and are 120 wide, so they end at 136, where the controls begin; a
    // longer caption needs both moved.
    label(this, QStringLiteral("背景色："), QRect(16, 28, 120, RowHeight));
    binder.bindColour(colourButton(this, QPoint(136, 28)), Option::ChimeiBackColour);
    label(this, QStringLiteral("文字色："), QRect(16, 56, 120, RowHeight));
    binder.bindColour(colourButton(this, QPoint(136, 56)), Option::ChimeiTextColour);
    label(this, QStringLiteral("フォントオプション："), QRect(16, 92, 120, RowHeight));
    binder.bindList(placed(new QComboBox(this), QRect(136, 92, 280, RowHeight)), Option::ChimeiFont);
    binder.bindCheck(placed(new QCheckBox(QStringLiteral("太字（表示の不具合はサポート対象外）"), this),
                            QRect(16, 124, 400, 18)),
                     Option::ChimeiBold);
}
