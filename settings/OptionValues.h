#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The one store of the user's options. Every option is known by the name of
// the options dialog control that edits it ("Text2(0)", "Check3(4)",
// "Command8(2)", "Combo4(4)", "Label10", ...), and keeps that control's
// value conventions:
//   text         any text (Text2, txtSelectSound, txtSelectPanel, txtSeiriPlgDir,
//                and the caption of Label10)
//   check        0 off, 1 on
//   choice       an option button: -1 chosen, 0 not; buttons form groups
//   list         0-based position into a fixed list, -1 for none
//   colour       a colour button's face, 0x00BBGGRR
class OptionValues
{
public:
    enum class Kind { Text, Check, Choice, List, Colour };

    static constexpr int CustomColorCount = 17;
    using CustomColors = std::array<std::int32_t, CustomColorCount>;

    OptionValues();

    // Back to the state of a fresh start without a settings file.
    void resetToDefaults();

    bool contains(const QString &name) const { return m_options.contains(name); }
    Kind kind(const QString &name) const;
    QStringList names() const;

    QString text(const QString &name) const;
    void setText(const QString &name, const QString &value);

    int check(const QString &name) const;
    void setCheck(const QString &name, int value); // any non-zero is on

    int choice(const QString &name) const;
    // Chooses a button and clears the others of its group, as a click does.
    void choose(const QString &name);
    // Sets one button alone, as restoring a saved state does (-1 or 0).
    void setChoice(const QString &name, int value);
    QStringList groupOf(const QString &name) const;

    int listIndex(const QString &name) const;
    // Positions outside the list are refused (false) and change nothing.
    bool setListIndex(const QString &name, int position);
    QStringList listItems(const QString &name) const;

    std::uint32_t colour(const QString &name) const;
    void setColour(const QString &name, std::uint32_t value);

    CustomColors &customColors() { return m_customColors; }
    const CustomColors &customColors() const { return m_customColors; }

    // The twelve numbering styles of the ticket-number labels, in entry order.
    static QStringList numberingStyles();

private:
    struct Option
    {
        Kind kind = Kind::Text;
        QString text;
        int number = 0;
        std::uint32_t colour = 0;
        QStringList items;
        int group = -1;
    };

    const Option *find(const QString &name, Kind expected) const;
    Option *find(const QString &name, Kind expected);
    void add(const QString &name, Kind kind);

    QHash<QString, Option> m_options;
    QList<QStringList> m_groups;
    CustomColors m_customColors{};
};

// The store of the running program.
OptionValues &options();
