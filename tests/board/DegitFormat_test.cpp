#include "tests/QtPrinters.h"

#include "board/DegitFormat.h"

#include <gtest/gtest.h>

// Texts as values: the board puts the route number and blanks in cells too.
TEST(DegitFormat, TextsFillWhenTheyReadAsNumbersAndPassOtherwise)
{
    struct Row { const char *name; QVariant value; int zeroMode, fillZero, shift, keta; const char *lit; };
    const Row rows[] = {
        {"numeric text is filled", QStringLiteral("12"), 0, 3, 0, 4, "012"},
        {"letters are not filled", QStringLiteral("A1"), 0, 3, 0, 4, "A1"},
        {"text zero is no zero", QStringLiteral("0"), 0, 0, 0, 4, "0"},
        {"blanks stay blanks", QStringLiteral("    "), 1, 0, 0, 4, "    "},
        {"shift counts in the cut", 123, 0, 0, 2, 4, "23  "},
        {"fraction rounds when filled", 2.5, 0, 2, 0, 4, "03"},
        {"plain floating keeps no fraction", 10.0, 0, 0, 0, 4, "10"},
        {"negative zero rule passes", 0, -1, 0, 0, 4, "0"},
        {"fill wider than the cell is cut", 7, 0, 6, 0, 4, "0007"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(DegitFormat::litText(row.value, row.zeroMode, row.fillZero, row.shift, row.keta),
                  QString::fromLatin1(row.lit))
            << row.name;
}
