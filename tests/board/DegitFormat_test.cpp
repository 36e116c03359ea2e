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

// A fare takes the typed road; what it lights must be what the same number
// lights as a variant, under every rule, fill, shift and width.
TEST(DegitFormat, AFareLightsWhatItsVariantLights)
{
    const std::int16_t values[] = {-32768, -1000, -5, -1, 0, 1, 7, 120, 9999, 12345, 32767};
    for (const std::int16_t value : values)
        for (const std::int16_t zeroMode : {-1, 0, 1, 2, 3, 4})
            for (const std::int16_t fillZero : {-2, 0, 2, 5})
                for (const std::int16_t shift : {0, 1, 3})
                    for (const std::int16_t keta : {0, 1, 4, 6})
                        EXPECT_EQ(DegitFormat::litText(value, zeroMode, fillZero, shift, keta),
                                  DegitFormat::litText(QVariant::fromValue(value), zeroMode, fillZero, shift, keta))
                            << value << " rule " << zeroMode << " fill " << fillZero << " shift " << shift
                            << " keta " << keta;
}
