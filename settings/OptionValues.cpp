/*
 * Keeps each option's value in an array indexed by the option, next to the custom colours. The
 * typed getters and setters go through valueOf, which compares the requested kind with the
 * option's table row and yields null on a mismatch; the setters for checks, choices and list
 * positions also test the value before storing it. Texts use one member of a slot and the other
 * kinds share its number, so a slot makes sense only when read as its own kind. The constructor
 * resets the store, so the defaults are in place before the first read.
 */
#include "settings/OptionValues.h"

#include <QDate>

namespace {

QStringList numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QStringList chimeiFonts()
{
    return {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
            QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")};
}

// The lists are built once, on the first call, and handed out by reference. Positions count from 0
// but the numbers from 1, so in Cells position 0 is "1" and position 59 is "60".
const QStringList &itemsOf(OptionList list)
{
    static const QStringList none;
    static const QStringList cells = numbers(60);
    static const QStringList columns = numbers(150);
    static const QStringList styles = OptionValues::numberingStyles();
    static const QStringList fonts = chimeiFonts();
    switch (list) {
    case OptionList::Cells: return cells;
    case OptionList::Columns: return columns;
    case OptionList::NumberingStyles: return styles;
    case OptionList::ChimeiFonts: return fonts;
    case OptionList::None: break;
    }
    return none;
}

} // namespace

OptionValues::OptionValues()
{
    resetToDefaults();
}

void OptionValues::resetToDefaults()
{
    // Slots are written directly, without the setters, so no button clears its group here; the
    // table's defaults must already agree within each group.
    for (const OptionDescriptor &d : optionTable())
        m_values[static_cast<int>(d.option)] = Value{QString(), d.kind == OptionKind::Text ? 0 : d.defaultValue};
    // Has to follow the loop, which empties this text along with the others.
    m_values[static_cast<int>(Option::TicketFixedDate)].text =
        QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    m_customColors.fill(0);
}

QStringList OptionValues::numberingStyles()
{
    static const struct { const char *prefix; int last; } kStyles[] = {
        {"1,2,3...", 60},          {"0,1,2...", 59},
        {"「なし」、1,2...", 59},   {"「なし」、2,3...", 60},
        {"「無券」、1,2...", 59},   {"「無券」、2,3...", 60},
        {"「券なし」、1,2...", 59}, {"「券なし」、2,3...", 60},
        {"「券無し」、1,2...", 59}, {"「券無し」、2,3...", 60},
        {"(無地)、1,2...", 59},     {"(無地)、2,3...", 60},
    };
    QStringList entries;
    // An entry is the prefix, a space and the last number, so the second reads "0,1,2... 59". Only
    // the first also gets the note about the default display.
    for (const auto &style : kStyles)
        entries << QString::fromUtf8(style.prefix) + u' ' + QString::number(style.last);
    entries.first() += QStringLiteral(" （既定の表示）");
    return entries;
}

const OptionValues::Value *OptionValues::valueOf(Option option, OptionKind expected) const
{
    const int index = static_cast<int>(option);
    // The range test comes first because describe indexes the table unchecked.
    const bool known = index >= 0 && index < OptionCount && describe(option).kind == expected;
    Q_ASSERT_X(known, "OptionValues", "an option read or written as another kind");
    return known ? &m_values[index] : nullptr;
}

OptionValues::Value *OptionValues::valueOf(Option option, OptionKind expected)
{
    return const_cast<Value *>(std::as_const(*this).valueOf(option, expected));
}

QString OptionValues::text(Option option) const
{
    const Value *v = valueOf(option, OptionKind::Text);
    return v ? v->text : QString();
}

void OptionValues::setText(Option option, const QString &value)
{
    if (Value *v = valueOf(option, OptionKind::Text))
        v->text = value;
}

int OptionValues::check(Option option) const
{
    const Value *v = valueOf(option, OptionKind::Check);
    return v ? v->number : 0;
}

bool OptionValues::setCheck(Option option, int value)
{
    Value *v = valueOf(option, OptionKind::Check);
    if (!v || (value != 0 && value != 1))
        return false;
    v->number = value;
    return true;
}

int OptionValues::choice(Option option) const
{
    const Value *v = valueOf(option, OptionKind::Choice);
    return v ? v->number : 0;
}

void OptionValues::choose(Option option)
{
    setChoice(option, -1);
}

bool OptionValues::setChoice(Option option, int value)
{
    Value *v = valueOf(option, OptionKind::Choice);
    if (!v || (value != 0 && value != -1))
        return false;
    // The option itself is among the cleared members, so its own value must be written afterwards.
    // Choosing TapeSoundAsync sets it and TapeSoundSync to 0, then TapeSoundAsync to -1. Passing 0
    // skips the loop and can leave a group with nothing chosen.
    if (value == -1)
        for (Option member : groupOf(option))
            m_values[static_cast<int>(member)].number = 0;
    v->number = value;
    return true;
}

QList<Option> OptionValues::groupOf(Option option) const
{
    QList<Option> members;
    const std::int8_t group = describe(option).group;
    if (group < 0)
        return members;
    for (const OptionDescriptor &d : optionTable())
        if (d.group == group)
            members << d.option;
    return members;
}

int OptionValues::listIndex(Option option) const
{
    const Value *v = valueOf(option, OptionKind::List);
    return v ? v->number : -1;
}

bool OptionValues::setListIndex(Option option, int position)
{
    Value *v = valueOf(option, OptionKind::List);
    // A position of -1 means no selection and is accepted. With the twelve numbering styles, 0 to
    // 11 pass as well and 12 is refused.
    if (!v || position < -1 || position >= listItems(option).size())
        return false;
    v->number = position;
    return true;
}

QStringList OptionValues::listItems(Option option) const
{
    return itemsOf(describe(option).list);
}

std::uint32_t OptionValues::colour(Option option) const
{
    const Value *v = valueOf(option, OptionKind::Colour);
    // Undoes the cast in setColour, so all 32 bits come back unchanged.
    return v ? static_cast<std::uint32_t>(v->number) : 0;
}

void OptionValues::setColour(Option option, std::uint32_t value)
{
    if (Value *v = valueOf(option, OptionKind::Colour))
        v->number = static_cast<std::int32_t>(value);
}

OptionValues &options()
{
    // Created on the first call; the default ticket date is the day of that call, until a reset or
    // a set text replaces it.
    static OptionValues store;
    return store;
}
