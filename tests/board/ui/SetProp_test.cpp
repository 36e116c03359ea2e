/*
 * Board set-up is exercised directly on a Form1, and the results are read back from its labels,
 * cells and strip. Numbering tests hand a style and a padding value to SeirikenNumSet, while the
 * colour and visibility tests write to the option store and then need SetProp or InitBoardOptions
 * to carry the values to the widgets. The option store, the error sink and the font overrides live
 * outside the fixture, so set-up and tear-down put them back around each test.
 */
#include "tests/board/ui/DegitReading.h"

#include "board/ui/BoardFonts.h"
#include "platform/ui/ErrorBox.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "board/ui/mdl482_000.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

class BoardSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The board member is already built when this runs, so the reset reaches its widgets only
        // through the set-up function a test calls.
        options().resetToDefaults();
        // Each report becomes one "title|text" entry, so a test can check both the count and the
        // exact wording.
        ErrorBox::setSink([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so it must be dropped before the fixture is destroyed.
        ErrorBox::setSink({});
        // Undoes a test's made-up family, which would otherwise carry over into later tests.
        BoardFonts::overrideLabelFamilies(QString(), QString());
    }

    QString text(int label) const { return board.lblSeiriNum(label)->text(); }
    QString family(int label) const { return board.lblSeiriNum(label)->font().family(); }
    QColor labelColour(int label) const
    {
        return board.lblSeiriNum(label)->palette().color(QPalette::WindowText);
    }

    Form1 board;
    QStringList boxes;
};

} // namespace

TEST_F(BoardSetupTest, NumberingStylesAndZeroPad)
{
    struct Row { int style; int pad; const char *first; const char *second; const char *last; bool textFace; };
    // From style 2 on, the first label holds a word and the parity decides the count: style 2 puts
    // 1 on label 2 and 59 on label 60, style 3 puts 2 and 60. Any non-zero pad here gives two
    // digits. One board serves all the rows, so each call must also overwrite what the previous
    // row left, such as the leading zero between the two style 1 rows.
    const Row rows[] = {
        {0, 0, "１", "２", "６０", false},
        {0, 1, "０１", "０２", "６０", false},
        {1, 1, "００", "０１", "５９", false},
        {1, 0, "０", "１", "５９", false},
        {2, 0, "な し", "１", "５９", true},
        {3, 0, "な し", "２", "６０", true},
        {4, 2, "無 券", "０１", "５９", true},
        {7, 0, "券なし", "２", "６０", true},
        {8, 0, "券無し", "１", "５９", true},
        {10, 0, "", "１", "５９", true},
        {11, 1, "", "０２", "６０", true},
    };
    for (const Row &row : rows) {
        SeirikenNumSet(board, row.style, row.pad);
        EXPECT_EQ(text(1), QString::fromUtf8(row.first)) << "style " << row.style;
        EXPECT_EQ(text(2), QString::fromUtf8(row.second)) << "style " << row.style;
        EXPECT_EQ(text(60), QString::fromUtf8(row.last)) << "style " << row.style;
        EXPECT_EQ(family(1), row.textFace ? BoardFonts::labelTextFamily() : BoardFonts::labelDigitFamily())
            << "style " << row.style;
        EXPECT_EQ(family(2), BoardFonts::labelDigitFamily());
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BoardSetupTest, FirstLabelFaceSwitchesBackAndUnknownStylesKeepTexts)
{
    SeirikenNumSet(board, 4, 0);
    const QFont wordFont = board.lblSeiriNum(1)->font();
    SeirikenNumSet(board, 0, 0);
    EXPECT_EQ(text(1), QStringLiteral("１"));
    EXPECT_EQ(family(1), BoardFonts::labelDigitFamily());
    // Only the family may differ between the word face and the digit face; the pixel size has to
    // survive the switch.
    EXPECT_EQ(board.lblSeiriNum(1)->font().pixelSize(), wordFont.pixelSize());
    EXPECT_TRUE(board.lblSeiriNum(1)->font().bold());

    SeirikenNumSet(board, 3, 0);
    // A style below the range still resets the first label's face, yet leaves the texts of style 3
    // in place.
    SeirikenNumSet(board, -1, 0);
    EXPECT_EQ(family(1), BoardFonts::labelDigitFamily());
    EXPECT_EQ(text(1), QStringLiteral("な し"));
    EXPECT_EQ(text(2), QStringLiteral("２"));

    // A style above the range picks the text face and empties the first label, while label 2 keeps
    // its number.
    SeirikenNumSet(board, 15, 0);
    EXPECT_EQ(family(1), BoardFonts::labelTextFamily());
    EXPECT_EQ(text(1), QString());
    EXPECT_EQ(text(2), QStringLiteral("２"));
}

TEST_F(BoardSetupTest, MissingLabelFaceIsReportedAndLabelsStay)
{
    SeirikenNumSet(board, 0, 0);
    BoardFonts::overrideLabelFamilies(QString(), QStringLiteral("No Such Face 482"));
    // Had this call gone through, label 1 would read "な し" and label 2 "０１"; the plain digits of
    // style 0 show that nothing was changed before the failure was reported, and it is reported
    // once rather than per label.
    SeirikenNumSet(board, 2, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), QStringLiteral("エラー！|エラーです！\n\nコード：53\n\n内容：ファイルが見つかりません。"
                                            "\n\nモジュール：IniIO-SeirikenNumSet( )"));
    EXPECT_EQ(text(1), QStringLiteral("１"));
    EXPECT_EQ(text(2), QStringLiteral("２"));
}

TEST_F(BoardSetupTest, SetPropAppliesColoursToAllCellsAndTheStrip)
{
    OptionValues &store = options();
    store.setColour(Option::DegitBackColour, 0x000000);
    store.setColour(Option::DegitUnlitColour, 0x0000FF);
    store.setColour(Option::DegitLitColour, 0x00FF00);
    store.setColour(Option::ChimeiBackColour, 0x112233);
    store.setColour(Option::ChimeiTextColour, 0x445566);
    store.setListIndex(Option::ChimeiFont, 2);
    store.setCheck(Option::ChimeiBold, 1);
    // Set before SetProp, so the later reading shows that applying colours keeps the cell's value.
    board.Degit(60)->setValue(340);

    SetProp(board);

    // The two time cells take the same three colours as the fare cells, so they are checked in the
    // same loop.
    std::vector<M_Degit *> cells{board.TimeDegit(0), board.TimeDegit(1)};
    for (int i = 1; i <= Form1::CellCount; ++i)
        cells.push_back(board.Degit(i));
    for (M_Degit *cell : cells) {
        ASSERT_EQ(cell->BackColor(), 0x000000u);
        ASSERT_EQ(cell->BaseForeColor(), 0x0000FFu);
        ASSERT_EQ(cell->DegitForeColor(), 0x00FF00u);
    }
    EXPECT_EQ(DegitReading::shownText(*board.Degit(60)), QStringLiteral(" 340")) << "redrawn in the new colours";
    ChimeiCtl_E &strip = *board.ChimeiCtl();
    EXPECT_EQ(strip.BackColor(), 0x112233u);
    EXPECT_EQ(strip.ForeColor(), 0x445566u);
    EXPECT_EQ(strip.FontMode(), 2);
    EXPECT_TRUE(strip.FontBold());
}

TEST_F(BoardSetupTest, LabelsFollowTheShowOptionAndTheBacklightColour)
{
    InitBoardOptions(board);
    // isHidden reads the label's own state, so the check does not depend on the board being on
    // screen.
    for (int i = 1; i <= Form1::CellCount; ++i)
        ASSERT_TRUE(board.lblSeiriNum(i)->isHidden()) << i;
    EXPECT_EQ(labelColour(30), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(text(60), QStringLiteral("６０")) << "texts kept up to date while hidden";

    board.setBacklight(2);
    SetProp(board);
    EXPECT_EQ(labelColour(1), QColor(0x00, 0xC0, 0x00));
    // Stored colours keep red in the low byte: 0xFF0000 comes out as pure blue, QColor(0, 0, 255),
    // below.
    options().setColour(Option::LabelColourOn2, 0xFF0000);
    options().setCheck(Option::ShowTicketLabels, 1);
    SetProp(board);
    EXPECT_EQ(labelColour(60), QColor(0x00, 0x00, 0xFF));
    EXPECT_FALSE(board.lblSeiriNum(60)->isHidden());
    EXPECT_EQ(board.picture(), board.imgRes(1)) << "ON2 shows ON1's built-in picture";
}

TEST_F(BoardSetupTest, ResetAllDegitsBlanksEveryFareCell)
{
    for (int i = 1; i <= Form1::CellCount; ++i) {
        // A non-default-looking mode and a non-zero value in each cell let the checks tell a
        // cleared value, which is an empty string and not 0, from a mode that must stay.
        board.Degit(i)->setZeroMode(1);
        board.Degit(i)->setValue(i * 10);
    }
    ResetAllDegits(board);
    for (int i = 1; i <= Form1::CellCount; ++i) {
        ASSERT_EQ(board.Degit(i)->Value(), QVariant(QString())) << i;
        ASSERT_EQ(board.Degit(i)->ZeroMode(), 1) << i;
    }
}
