/*
 * Edits three display settings of a digit cell in a modal dialog. The constructor fills radio
 * buttons and spin boxes from the incoming values, the getters read them back as 16-bit numbers,
 * and Call_dlg100 runs the dialog and copies the results out only on acceptance.
 */
#include "platform/ui/Dlg100.h"

#include "platform/ui/OkCancelButtons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The position is the rule's number: it becomes the button's id and is what zeroMode returns. The
// loop in the constructor counts to four, so it has to change along with this table.
const char *const kZeroRuleTexts[] = {
    "0 と空欄は何も表示しない",
    "0 と空欄は「0」と表示する",
    "-1 は「0」と表示し、0 は何も表示しない",
    "-1、0 と空欄は「0」と表示する",
};

} // namespace

Dlg100::Dlg100(QWidget *owner, std::int16_t keta, std::int16_t zeroMode, std::int16_t shift,
               std::int16_t fillZero)
    : QDialog(owner)
    , m_zeroRules(new QButtonGroup(this))
    , m_shift(new QSpinBox(this))
    , m_fillZero(new QSpinBox(this))
    , m_incomingZeroMode(zeroMode)
{
    setWindowTitle(QStringLiteral("表示の設定"));
    setModal(true);

    auto *rules = new QGroupBox(QStringLiteral("0 の表示"), this);
    auto *rulesLayout = new QVBoxLayout(rules);
    for (int mode = 0; mode < 4; ++mode) {
        auto *button = new QRadioButton(QString::fromUtf8(kZeroRuleTexts[mode]), rules);
        button->setObjectName(QStringLiteral("zeroMode%1").arg(mode));
        m_zeroRules->addButton(button, mode);
        rulesLayout->addWidget(button);
    }
    // A rule outside the four leaves every button clear, and stays as it is
    // unless the user picks one.
    if (QAbstractButton *chosen = m_zeroRules->button(zeroMode))
        chosen->setChecked(true);

    m_shift->setObjectName(QStringLiteral("shift"));
    m_fillZero->setObjectName(QStringLiteral("fillZero"));
    // A keta of zero or less counts as one place, which keeps the ranges below from turning upside
    // down.
    const int places = std::max<int>(1, keta);
    m_shift->setRange(0, places - 1);
    // The range is set before the value because a spin box pulls the value into its range: with
    // keta 4 an incoming shift of 7 shows as 3, and OK then returns 3.
    m_shift->setValue(shift);
    m_fillZero->setRange(0, places);
    m_fillZero->setValue(fillZero);

    auto *numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("左へずらす桁数"), m_shift);
    numbers->addRow(QStringLiteral("0 で埋める桁数（0 は埋めない）"), m_fillZero);

    QDialogButtonBox *buttons = okCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rules);
    layout->addLayout(numbers);
    layout->addWidget(buttons);
}

std::int16_t Dlg100::zeroMode() const
{
    // checkedId is -1 while no button is checked.
    const int chosen = m_zeroRules->checkedId();
    return chosen >= 0 ? std::int16_t(chosen) : m_incomingZeroMode;
}

std::int16_t Dlg100::shift() const
{
    return std::int16_t(m_shift->value());
}

std::int16_t Dlg100::fillZero() const
{
    return std::int16_t(m_fillZero->value());
}

std::int32_t Call_dlg100(QWidget *owner, std::int16_t keta, std::int16_t &zeroMode, std::int16_t &shift,
                         std::int16_t &fillZero)
{
    Dlg100 dialog(owner, keta, zeroMode, shift, fillZero);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}
