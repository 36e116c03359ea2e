/*
 * Carries values both ways between the bound controls and the store. A bind method registers the
 * control, shows the stored value in it, then connects the signal that writes the user's change
 * and emits edited. In the other direction refreshControl copies store to control with
 * m_refreshing raised, which keeps the toggled handlers from taking that copy for a user's change.
 * Buttons are grouped by their option's group number, not by their parent widget.
 */
#include "settings/ui/OptionBinder.h"

#include "platform/ui/ColourFaceButton.h"
#include "platform/ui/Lk3ChooseColor.h"
#include "settings/OptionValues.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

OptionBinder::OptionBinder(OptionValues &store, QObject *parent) : QObject(parent), m_store(store)
{
}

void OptionBinder::bind(QWidget *control, Option option)
{
    // One control per option: a second insert would replace the first control in m_controls, which
    // would then no longer be refreshed.
    Q_ASSERT_X(!m_controls.contains(option), "OptionBinder", "an option bound twice");
    control->setObjectName(QString::fromLatin1(optionControlName(option)));
    m_controls.insert(option, control);
    // Keeps the order of binding, which the hash does not, so that refresh() runs in a fixed
    // order.
    m_order << option;
    refreshControl(option, control);
}

void OptionBinder::bindText(QLineEdit *box, Option option)
{
    bind(box, option);
    // Typed text becomes the option as it is, without any check.
    connect(box, &QLineEdit::textEdited, this, [this, option](const QString &text) {
        // textEdited comes from the user's editing and not from setText on the box, so no
        // m_refreshing test is needed here.
        m_store.setText(option, text);
        emit edited(option);
    });
}

void OptionBinder::bindCheck(QCheckBox *box, Option option)
{
    bind(box, option);
    connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
        // toggled is also emitted when refreshControl calls setChecked; without this test a
        // refresh would write back and announce.
        if (m_refreshing)
            return;
        m_store.setCheck(option, on ? 1 : 0);
        emit edited(option);
    });
}

QButtonGroup *OptionBinder::groupFor(Option option)
{
    const int group = describe(option).group;
    // A reference into the hash: a missing group is inserted as null, and the assignment below
    // fills that same entry.
    QButtonGroup *&buttons = m_groups[group];
    if (!buttons)
        buttons = new QButtonGroup(this);
    return buttons;
}

void OptionBinder::bindChoice(QAbstractButton *button, Option option)
{
    button->setCheckable(true);
    button->setAutoExclusive(false);
    groupFor(option)->addButton(button);
    bind(button, option);
    connect(button, &QAbstractButton::toggled, this, [this, option](bool on) {
        // Choosing one button also switches its neighbour off. Just the button going on is
        // handled, so one choice gives one store write and one edited.
        if (m_refreshing || !on)
            return;
        m_store.choose(option);
        emit edited(option);
    });
}

void OptionBinder::bindList(QComboBox *list, Option option)
{
    // The entries must be there before bind(), which selects the stored index; an empty list could
    // not take it.
    list->addItems(m_store.listItems(option));
    bind(list, option);
    // activated reports the user's pick, not setCurrentIndex, so a refresh does not come through
    // here.
    connect(list, &QComboBox::activated, this, [this, option](int position) {
        m_store.setListIndex(option, position);
        emit edited(option);
    });
}

void OptionBinder::bindColour(ColourFaceButton *button, Option option)
{
    bind(button, option);
    connect(button, &QAbstractButton::clicked, this, [this, option] { chooseColour(option); });
}

void OptionBinder::setText(Option option, const QString &value)
{
    m_store.setText(option, value);
    // An option without a bound control is still stored and announced.
    if (QWidget *control = m_controls.value(option))
        refreshControl(option, control);
    emit edited(option);
}

bool OptionBinder::chooseColour(Option option)
{
    auto *button = qobject_cast<ColourFaceButton *>(m_controls.value(option));
    // The chooser works on copies: only a chosen colour reaches the store.
    std::int32_t colour = std::int32_t(m_store.colour(option));
    CustomColours custom = m_store.customColors();
    if (!Lk3ChooseColor(button ? button->window() : nullptr, colour, custom))
        return false;
    m_store.setColour(option, std::uint32_t(colour));
    m_store.customColors() = custom;
    if (button)
        button->setFace(std::uint32_t(colour));
    emit edited(option);
    return true;
}

void OptionBinder::refresh()
{
    // A group whose store has no button chosen shows none.
    for (QButtonGroup *group : std::as_const(m_groups))
        group->setExclusive(false);
    for (Option option : std::as_const(m_order))
        refreshControl(option, m_controls.value(option));
    for (QButtonGroup *group : std::as_const(m_groups))
        group->setExclusive(true);
}

void OptionBinder::refreshControl(Option option, QWidget *control)
{
    // The earlier value is put back instead of false, so a nested call does not end the outer
    // refresh early.
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    switch (describe(option).kind) {
    case OptionKind::Text:
        // Equal text is left alone, because setText would move the cursor to the end and drop the
        // undo history.
        if (auto *box = qobject_cast<QLineEdit *>(control); box && box->text() != m_store.text(option))
            box->setText(m_store.text(option));
        break;
    case OptionKind::Check:
        qobject_cast<QCheckBox *>(control)->setChecked(m_store.check(option) == 1);
        break;
    case OptionKind::Choice:
        qobject_cast<QAbstractButton *>(control)->setChecked(m_store.isChosen(option));
        break;
    case OptionKind::List:
        qobject_cast<QComboBox *>(control)->setCurrentIndex(m_store.listIndex(option));
        break;
    case OptionKind::Colour:
        qobject_cast<ColourFaceButton *>(control)->setFace(m_store.colour(option));
        break;
    }
    m_refreshing = wasRefreshing;
}
