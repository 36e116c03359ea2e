#include "settings/OptionValues.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(OptionValues, FreshStoreHoldsTheDefaults)
{
    const OptionValues o;
    struct Colour { const char *name; std::uint32_t value; };
    for (const Colour &c : {Colour{"Command5(0)", 0x008000}, Colour{"Command5(1)", 0x00C000}, Colour{"Command5(2)", 0x00C000},
                            Colour{"Command8(0)", 0x808080}, Colour{"Command8(1)", 0x969696}, Colour{"Command8(2)", 0x72D2F8},
                            Colour{"Command9(0)", 0x808080}, Colour{"Command9(1)", 0x00FFFF}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.colour(QLatin1String(c.name)), c.value);
    }
    for (const char *chosen : {"Option3(0)", "Option3(7)", "Option3(3)", "Option3(4)", "Option6(1)", "Option2(0)",
                               "Option7(0)", "Option2(2)", "Option4(0)"}) {
        SCOPED_TRACE(chosen);
        EXPECT_EQ(o.choice(QLatin1String(chosen)), -1);
    }
    for (const char *other : {"Option3(1)", "Option3(6)", "Option3(2)", "Option3(5)", "Option6(0)", "Option2(1)",
                              "Option7(1)", "Option2(3)", "Option4(1)", "Option4(2)"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(o.choice(QLatin1String(other)), 0);
    }
    for (const QString &name : o.names()) {
        SCOPED_TRACE(name.toStdString());
        switch (o.kind(name)) {
        case OptionValues::Kind::Check: EXPECT_EQ(o.check(name), 0); break;
        case OptionValues::Kind::List: EXPECT_EQ(o.listIndex(name), name == u"Combo3" ? -1 : 0); break;
        case OptionValues::Kind::Text:
            if (name != u"Label10") {
                EXPECT_TRUE(o.text(name).isEmpty());
            }
            break;
        default: break;
        }
    }
    EXPECT_EQ(o.text(QStringLiteral("Label10")), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    for (std::int32_t c : o.customColors())
        EXPECT_EQ(c, 0);
}

TEST(OptionValues, EveryNamedControlExists)
{
    const OptionValues o;
    QStringList expected = {"Text2(0)", "Text2(1)", "Check1", "Combo2", "Check2", "txtSelectPanel(0)",
                            "txtSelectPanel(2)", "Check3(0)", "Check3(4)", "Combo4(0)", "Combo4(4)", "Combo3", "Check4",
                            "txtSelectSound(0)", "txtSelectSound(10)", "Combo1", "chkUseSeiriPrev", "txtSeiriPlgDir",
                            "Label10", "Command9(1)"};
    for (const QString &name : expected)
        EXPECT_TRUE(o.contains(name)) << name.toStdString();
    EXPECT_FALSE(o.contains(QStringLiteral("txtSelectSound(11)")));
}

TEST(OptionValues, ListsHoldTheirFixedEntries)
{
    const OptionValues o;
    for (int i = 0; i <= 3; ++i) {
        const QStringList cells = o.listItems(QStringLiteral("Combo4(%1)").arg(i));
        ASSERT_EQ(cells.size(), 60);
        EXPECT_EQ(cells.first(), u"1");
        EXPECT_EQ(cells[59], u"60") << "position 59 stands for cell 60";
    }
    for (const char *name : {"Combo4(4)", "Combo1"}) {
        const QStringList columns = o.listItems(QLatin1String(name));
        ASSERT_EQ(columns.size(), 150);
        EXPECT_EQ(columns[149], u"150") << "position 149 stands for column 150";
    }
    const QStringList styles = o.listItems(QStringLiteral("Combo2"));
    ASSERT_EQ(styles.size(), 12);
    EXPECT_EQ(styles[0], QStringLiteral("1,2,3... 60 （既定の表示）"));
    EXPECT_EQ(styles[1], QStringLiteral("0,1,2... 59"));
    EXPECT_EQ(styles[4], QStringLiteral("「無券」、1,2... 59"));
    EXPECT_EQ(styles[11], QStringLiteral("(無地)、2,3... 60"));
    const QStringList faces = o.listItems(QStringLiteral("Combo3"));
    ASSERT_EQ(faces.size(), 5);
    EXPECT_EQ(faces[4], QStringLiteral("英数字はゴシック、それ以外は明朝"));
}

TEST(OptionValues, ChoosingAButtonClearsItsGroupOnly)
{
    OptionValues o;
    o.choose(QStringLiteral("Option4(2)"));
    EXPECT_EQ(o.choice(QStringLiteral("Option4(2)")), -1);
    EXPECT_EQ(o.choice(QStringLiteral("Option4(0)")), 0);
    EXPECT_EQ(o.choice(QStringLiteral("Option4(1)")), 0);
    // Option2(0) and Option2(2) belong to different groups despite the shared name.
    o.choose(QStringLiteral("Option2(1)"));
    EXPECT_EQ(o.choice(QStringLiteral("Option2(0)")), 0);
    EXPECT_EQ(o.choice(QStringLiteral("Option2(2)")), -1);
}

TEST(OptionValues, ValuesKeepTheirConventions)
{
    OptionValues o;
    o.setCheck(QStringLiteral("Check3(4)"), 5);
    EXPECT_EQ(o.check(QStringLiteral("Check3(4)")), 1);
    EXPECT_FALSE(o.setListIndex(QStringLiteral("Combo4(0)"), 60));
    EXPECT_FALSE(o.setListIndex(QStringLiteral("Combo4(0)"), -2));
    EXPECT_EQ(o.listIndex(QStringLiteral("Combo4(0)")), 0) << "a refused position changes nothing";
    EXPECT_TRUE(o.setListIndex(QStringLiteral("Combo3"), 4));
    EXPECT_TRUE(o.setListIndex(QStringLiteral("Combo3"), -1));
    o.setColour(QStringLiteral("Command8(2)"), 0x00112233);
    EXPECT_EQ(o.colour(QStringLiteral("Command8(2)")), 0x00112233u);
    o.setText(QStringLiteral("Text2(0)"), QStringLiteral("/data/"));
    o.resetToDefaults();
    EXPECT_TRUE(o.text(QStringLiteral("Text2(0)")).isEmpty());
    EXPECT_EQ(o.colour(QStringLiteral("Command8(2)")), 0x72D2F8u);
    EXPECT_EQ(o.listIndex(QStringLiteral("Combo3")), -1);
}

TEST(OptionValues, WrongKindOrNameReadsAsNeutralValue)
{
    OptionValues o;
    EXPECT_EQ(o.check(QStringLiteral("Text2(0)")), 0);
    EXPECT_TRUE(o.text(QStringLiteral("NoSuchControl")).isEmpty());
    o.setText(QStringLiteral("Check1"), QStringLiteral("x"));
    EXPECT_EQ(o.check(QStringLiteral("Check1")), 0);
}

} // namespace
