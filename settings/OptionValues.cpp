#include "settings/OptionValues.h"

#include <QDate>
#include <QDebug>

namespace {

QString indexed(const char *base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

QStringList numbers(int last)
{
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QString::number(n);
    return items;
}

struct ColourDefault { const char *name; std::uint32_t value; };
const ColourDefault kColourDefaults[] = {
    {"Command5(0)", 0x008000}, {"Command5(1)", 0x00C000}, {"Command5(2)", 0x00C000},
    {"Command8(0)", 0x808080}, {"Command8(1)", 0x969696}, {"Command8(2)", 0x72D2F8},
    {"Command9(0)", 0x808080}, {"Command9(1)", 0x00FFFF},
};

// Option button groups; the first button of each is chosen by default.
const std::initializer_list<const char *> kChoiceGroups[] = {
    {"Option3(0)", "Option3(1)"},             // panel images: built-in automatically / one by one
    {"Option3(7)", "Option3(6)"},             // OFF image: built-in / user
    {"Option3(3)", "Option3(2)"},             // ON1 image
    {"Option3(4)", "Option3(5)"},             // ON2 image
    {"Option6(1)", "Option6(0)"},             // step sound: asynchronous / synchronous
    {"Option2(0)", "Option2(1)"},             // step sound: fixed / by data column
    {"Option7(0)", "Option7(1)"},             // announcement sound: synchronous / asynchronous
    {"Option2(2)", "Option2(3)"},             // announcement sound: fixed / by flag
    {"Option4(0)", "Option4(1)", "Option4(2)"}, // ticket date
};

} // namespace

OptionValues::OptionValues()
{
    for (int i = 0; i <= 1; ++i)
        add(indexed("Text2", i), Kind::Text);
    for (int i = 0; i <= 2; ++i)
        add(indexed("txtSelectPanel", i), Kind::Text);
    for (int i = 0; i <= 10; ++i)
        add(indexed("txtSelectSound", i), Kind::Text);
    add(QStringLiteral("txtSeiriPlgDir"), Kind::Text);
    add(QStringLiteral("Label10"), Kind::Text);

    for (const char *name : {"Check1", "Check2", "Check4", "chkUseSeiriPrev"})
        add(QLatin1String(name), Kind::Check);
    for (int i = 0; i <= 4; ++i)
        add(indexed("Check3", i), Kind::Check);

    for (const ColourDefault &c : kColourDefaults)
        add(QLatin1String(c.name), Kind::Colour);

    for (const auto &group : kChoiceGroups) {
        QStringList members;
        for (const char *name : group) {
            add(QLatin1String(name), Kind::Choice);
            m_options[QLatin1String(name)].group = static_cast<int>(m_groups.size());
            members << QLatin1String(name);
        }
        m_groups << members;
    }

    for (int i = 0; i <= 3; ++i) {
        add(indexed("Combo4", i), Kind::List);
        m_options[indexed("Combo4", i)].items = numbers(60);
    }
    for (const QString &name : {QStringLiteral("Combo4(4)"), QStringLiteral("Combo1")}) {
        add(name, Kind::List);
        m_options[name].items = numbers(150);
    }
    add(QStringLiteral("Combo2"), Kind::List);
    m_options[QStringLiteral("Combo2")].items = numberingStyles();
    add(QStringLiteral("Combo3"), Kind::List);
    m_options[QStringLiteral("Combo3")].items = {
        QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
        QStringLiteral("漢字はゴシック、それ以外は明朝"), QStringLiteral("漢字は明朝、それ以外はゴシック"),
        QStringLiteral("英数字はゴシック、それ以外は明朝")};

    resetToDefaults();
}

void OptionValues::add(const QString &name, Kind kind)
{
    m_options[name].kind = kind;
}

void OptionValues::resetToDefaults()
{
    for (auto it = m_options.begin(); it != m_options.end(); ++it) {
        it->text.clear();
        it->number = 0;
        it->colour = 0;
    }
    for (const ColourDefault &c : kColourDefaults)
        m_options[QLatin1String(c.name)].colour = c.value;
    for (const QStringList &group : m_groups)
        m_options[group.first()].number = -1;
    m_options[QStringLiteral("Combo3")].number = -1;
    m_options[QStringLiteral("Label10")].text = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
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
    for (const auto &style : kStyles)
        entries << QString::fromUtf8(style.prefix) + u' ' + QString::number(style.last);
    entries.first() += QStringLiteral(" （既定の表示）");
    return entries;
}

const OptionValues::Option *OptionValues::find(const QString &name, Kind expected) const
{
    const auto it = m_options.constFind(name);
    if (it == m_options.constEnd() || it->kind != expected) {
        qWarning() << "no option of that kind:" << name;
        return nullptr;
    }
    return &*it;
}

OptionValues::Option *OptionValues::find(const QString &name, Kind expected)
{
    return const_cast<Option *>(std::as_const(*this).find(name, expected));
}

OptionValues::Kind OptionValues::kind(const QString &name) const
{
    return m_options.value(name).kind;
}

QStringList OptionValues::names() const
{
    QStringList all = m_options.keys();
    all.sort();
    return all;
}

QString OptionValues::text(const QString &name) const
{
    const Option *o = find(name, Kind::Text);
    return o ? o->text : QString();
}

void OptionValues::setText(const QString &name, const QString &value)
{
    if (Option *o = find(name, Kind::Text))
        o->text = value;
}

int OptionValues::check(const QString &name) const
{
    const Option *o = find(name, Kind::Check);
    return o ? o->number : 0;
}

void OptionValues::setCheck(const QString &name, int value)
{
    if (Option *o = find(name, Kind::Check))
        o->number = value != 0 ? 1 : 0;
}

int OptionValues::choice(const QString &name) const
{
    const Option *o = find(name, Kind::Choice);
    return o ? o->number : 0;
}

void OptionValues::choose(const QString &name)
{
    Option *o = find(name, Kind::Choice);
    if (!o)
        return;
    for (const QString &member : m_groups[o->group])
        m_options[member].number = 0;
    o->number = -1;
}

void OptionValues::setChoice(const QString &name, int value)
{
    if (Option *o = find(name, Kind::Choice))
        o->number = value != 0 ? -1 : 0;
}

QStringList OptionValues::groupOf(const QString &name) const
{
    const Option *o = find(name, Kind::Choice);
    return o ? m_groups[o->group] : QStringList();
}

int OptionValues::listIndex(const QString &name) const
{
    const Option *o = find(name, Kind::List);
    return o ? o->number : -1;
}

bool OptionValues::setListIndex(const QString &name, int position)
{
    Option *o = find(name, Kind::List);
    if (!o || position < -1 || position >= o->items.size())
        return false;
    o->number = position;
    return true;
}

QStringList OptionValues::listItems(const QString &name) const
{
    const Option *o = find(name, Kind::List);
    return o ? o->items : QStringList();
}

std::uint32_t OptionValues::colour(const QString &name) const
{
    const Option *o = find(name, Kind::Colour);
    return o ? o->colour : 0;
}

void OptionValues::setColour(const QString &name, std::uint32_t value)
{
    if (Option *o = find(name, Kind::Colour))
        o->colour = value;
}

OptionValues &options()
{
    static OptionValues store;
    return store;
}
