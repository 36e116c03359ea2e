/*
 * Carries the stored options over to the board's widgets. InitBoardOptions first writes start-up
 * values into the shared option store and sets the pictures, then calls SetProp, which reads that
 * store and pushes each setting to the labels, fare cells, time cells and stop-name strip.
 * SeirikenNumSet does the label numbering for SetProp and reports its own failures. The store must
 * be filled before SetProp runs, since later changes to it reach the widgets only through another
 * call.
 */
#include "board/ui/mdl482_000.h"

#include "board/ui/Backlight.h"
#include "board/ui/BoardFonts.h"
#include "platform/ui/ErrorBox.h"
#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "platform/SystemError.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QLabel>

namespace {

// The word a style puts in the first label (styles 2 to 9), or nothing.
QString firstLabelWord(int style)
{
    // Styles 10 and 11 fall to the default, so their first label is left blank while the numbering
    // still starts at the second.
    switch (style) {
    case 2: case 3: return QStringLiteral("な し");
    case 4: case 5: return QStringLiteral("無 券");
    case 6: case 7: return QStringLiteral("券なし");
    case 8: case 9: return QStringLiteral("券無し");
    default: return QString();
    }
}

// Switches the first label between the digit face and the proportional
// gothic face, keeping its size and weight. False when the face is missing.
bool setFirstLabelFamily(QLabel &label, const QString &family)
{
    if (!BoardFonts::familyAvailable(family))
        return false;
    QFont font = label.font();
    font.setFamily(family);
    label.setFont(font);
    return true;
}

void reportNumberingError(Form1 &board, SystemError error)
{
    const QString text = QStringLiteral("エラーです！\n\nコード：") + QString::number(error.code)
                         + QStringLiteral("\n\n内容：") + error.description()
                         + QStringLiteral("\n\nモジュール：IniIO-SeirikenNumSet( )");
    ErrorBox::show(&board, QStringLiteral("エラー！"), text);
}

// The labels a style numbers and what each shows: its own index plus the offset.
struct Numbering { int firstLabel; int offset; };

// Expects a style from 0 to 11, which SeirikenNumSet checks first. From 2 up only odd or even
// matters: style 4 gives label 2 the number 1 and label 60 the number 59, while style 5 gives them
// 2 and 60.
Numbering numberingOf(int style)
{
    if (style == 0)
        return {1, 0};   // label n shows n
    if (style == 1)
        return {1, -1};  // label n shows n - 1
    if (style % 2 == 0)
        return {2, -1};  // the word, then 1 .. 59
    return {2, 0};       // the word, then 2 .. 60
}

void colourCell(M_Degit &cell)
{
    // All three colours go in one call so that the cell draws once instead of once per colour.
    cell.setColours(options().colour(Option::DegitBackColour), options().colour(Option::DegitUnlitColour),
                    options().colour(Option::DegitLitColour));
}

} // namespace

QString seirikenNumberText(int number, bool zeroPad)
{
    QString text = QString::number(number);
    // Padding comes before the widening below, so the added zero is widened too: 7 becomes 07,
    // then both digits turn full-width.
    if (zeroPad && text.size() < 2)
        text.prepend(u'0');
    for (QChar &c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

void ResetAllDegits(Form1 &board)
{
    for (int i = 1; i <= Form1::CellCount; ++i)
        board.Degit(i)->ResetDegit(false);
}

void SeirikenNumSet(Form1 &board, std::int16_t style, std::int16_t zeroPad)
{
    QLabel &first = *board.lblSeiriNum(1);
    // Only label 1 ever holds a word, so only its face changes: digits for styles 0 and 1, text
    // for the rest. Without the face the function stops here, leaving the texts of all labels as
    // they were.
    if (style < 2) {
        if (!setFirstLabelFamily(first, BoardFonts::labelDigitFamily()))
            return reportNumberingError(board, SystemError{SystemError::FileNotFound});
    } else {
        if (!setFirstLabelFamily(first, BoardFonts::labelTextFamily()))
            return reportNumberingError(board, SystemError{SystemError::FileNotFound});
        first.setText(firstLabelWord(style));
    }
    // A style out of range has already changed the first label's face, and above 11 also blanked
    // its text, but the numbers stay untouched.
    if (style < 0 || style > 11)
        return;
    const Numbering numbering = numberingOf(style);
    for (int label = numbering.firstLabel; label <= Form1::CellCount; ++label)
        board.lblSeiriNum(label)->setText(seirikenNumberText(label + numbering.offset, zeroPad != 0));
}

void InitBoardOptions(Form1 &board)
{
    OptionValues &store = options();
    // These values replace whatever the store held, and must be in place before SetProp reads them
    // at the end.
    store.setCheck(Option::ShowTicketLabels, 0);
    for (Option colour : {Option::LabelColourOff, Option::LabelColourOn1, Option::LabelColourOn2})
        store.setColour(colour, static_cast<std::uint32_t>(describe(colour).defaultValue));
    board.setPicture(board.imgRes(0));
    board.shareImgRes(2, 1); // ON2's built-in picture is ON1's
    SetProp(board);
}

void SetProp(Form1 &board)
{
    const OptionValues &store = options();
    const bool labelsShown = store.check(Option::ShowTicketLabels) != 0;
    for (int i = 1; i <= Form1::CellCount; ++i)
        board.lblSeiriNum(i)->setVisible(labelsShown);

    // Hidden labels are numbered as well, so their texts are right once they are shown. A failure
    // is reported inside the call and the remaining options are still applied.
    SeirikenNumSet(board, std::int16_t(store.listIndex(Option::NumberingStyle)),
                   std::int16_t(store.check(Option::ZeroPadLabels)));

    for (int i = 1; i <= Form1::CellCount; ++i)
        colourCell(*board.Degit(i));
    colourCell(*board.TimeDegit(0));
    colourCell(*board.TimeDegit(1));

    ChimeiCtl_E &strip = *board.ChimeiCtl();
    strip.setBackColor(store.colour(Option::ChimeiBackColour));
    strip.setForeColor(store.colour(Option::ChimeiTextColour));
    strip.setFontMode(std::int16_t(store.listIndex(Option::ChimeiFont)));
    // Only the value 1 gives bold, unlike the label check boxes above, where any value but 0
    // counts as on.
    strip.setFontBold(store.check(Option::ChimeiBold) == 1);

    // Any mode other than 0 or 1 is taken as 2, so the call below receives only 0, 1 or 2.
    const int backlight = board.backlight() == 0 ? 0 : board.backlight() == 1 ? 1 : 2;
    Option4_Click(board, backlight);
}
