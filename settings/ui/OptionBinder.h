#pragma once

#include "settings/Option.h"

#include <QHash>
#include <QList>
#include <QObject>

class ColourFaceButton;
class OptionValues;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// Ties the options dialog's controls to the option store. Each bound control
// takes its option's control name as its object name; what the user does to
// it goes into the store at once and is announced by `edited`, and refresh()
// puts the store's values back into every control without announcing.
class OptionBinder : public QObject
{
    Q_OBJECT

public:
    explicit OptionBinder(OptionValues &store, QObject *parent = nullptr);

    void bindText(QLineEdit *box, Option option);
    void bindCheck(QCheckBox *box, Option option);
    // Buttons of one option group exclude each other, as in the store.
    void bindChoice(QAbstractButton *button, Option option);
    // Fills the list with the option's fixed entries.
    void bindList(QComboBox *list, Option option);
    // A click lets the user pick a new colour (chooseColour).
    void bindColour(ColourFaceButton *button, Option option);

    // What a chooser brought back: into the store and its control, announced.
    void setText(Option option, const QString &value);
    // The colour chooser for a colour option, starting at its colour and
    // sharing the custom colours. True when a colour was chosen.
    bool chooseColour(Option option);

    OptionValues &store() const { return m_store; }
    QWidget *control(Option option) const { return m_controls.value(option); }
    void refresh();

signals:
    void edited(Option option);

private:
    void bind(QWidget *control, Option option);
    QButtonGroup *groupFor(Option option);
    void refreshControl(Option option, QWidget *control);

    OptionValues &m_store;
    QHash<Option, QWidget *> m_controls;
    QList<Option> m_order;
    QHash<int, QButtonGroup *> m_groups;
    bool m_refreshing = false;
};
