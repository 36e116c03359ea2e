#pragma once

#include "platform/CustomColours.h"
#include "settings/Option.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The one store of the user's options, each known by its C++ name and kept
// in its control's value conventions (see OptionKind). Reading or writing an
// option as another kind than its own is a programming error: it asserts, and
// in a release build reads a neutral value and writes nothing.
class OptionValues
{
public:

    OptionValues();

    // Back to the state of a fresh start without a settings file.
    void resetToDefaults();

    QString text(Option option) const;
    void setText(Option option, const QString &value);

    int check(Option option) const;
    // 0 or 1; any other value is refused (false) and changes nothing.
    bool setCheck(Option option, int value);

    int choice(Option option) const;
    bool isChosen(Option option) const { return choice(option) != 0; }
    // Chooses a button and clears the others of its group, as a click does.
    void choose(Option option);
    // -1 chooses (clearing the others of the group, as a real option button
    // does), 0 clears this one alone; any other value is refused (false).
    bool setChoice(Option option, int value);
    // The buttons of the option's group, in table order.
    QList<Option> groupOf(Option option) const;

    int listIndex(Option option) const;
    // Positions outside the list are refused (false) and change nothing.
    bool setListIndex(Option option, int position);
    QStringList listItems(Option option) const;

    std::uint32_t colour(Option option) const;
    void setColour(Option option, std::uint32_t value);

    CustomColours &customColors() { return m_customColors; }
    const CustomColours &customColors() const { return m_customColors; }

    // The twelve numbering styles of the ticket-number labels, in entry order.
    static QStringList numberingStyles();

private:
    struct Value
    {
        QString text;
        std::int32_t number = 0; // check, choice, list position or colour
    };

    const Value *valueOf(Option option, OptionKind expected) const;
    Value *valueOf(Option option, OptionKind expected);

    std::array<Value, OptionCount> m_values;
    CustomColours m_customColors{};
};

// The store of the running program.
OptionValues &options();
