#include "ticket/BarcodeSymbol.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The start and stop characters of each symbology as modules (1 bar, 0 space),
// taken from the symbologies' own character tables.
struct SymbologyCase
{
    const char *name;
    BarcodeSymbology symbology;
    const char *data;
    const char *start;
    const char *stop;
    friend void PrintTo(const SymbologyCase &c, std::ostream *os) { *os << c.name; }
};

class SymbologyTest : public testing::TestWithParam<SymbologyCase>
{
};

TEST_P(SymbologyTest, StartsAndStopsWithItsGuardCharacters)
{
    const SymbologyCase &c = GetParam();
    const BarcodeSymbol symbol = BarcodeSymbol::encode(c.symbology, QLatin1String(c.data));
    ASSERT_TRUE(symbol.ok) << symbol.error.toStdString();
    const QString pattern = symbol.pattern();
    EXPECT_TRUE(pattern.startsWith(QLatin1String(c.start))) << pattern.toStdString();
    EXPECT_TRUE(pattern.endsWith(QLatin1String(c.stop))) << pattern.toStdString();
    EXPECT_EQ(pattern.front(), QLatin1Char('1'));
    EXPECT_EQ(pattern.back(), QLatin1Char('1'));
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, SymbologyTest,
    testing::Values(
        // NW-7: A = bar space bar wide-space wide-bar space wide-bar, B = bar space bar space bar wide-space wide-bar.
        SymbologyCase{"Nw7StartAStopB", BarcodeSymbology::Nw7, "A012004B", "1011001001", "1001001011"},
        // ITF: start narrow bar, space, bar, space; stop wide bar, narrow space, narrow bar.
        SymbologyCase{"Itf", BarcodeSymbology::Itf, "00120004", "1010", "11101"},
        // Code 128: start B 11010010000, stop 1100011101011.
        SymbologyCase{"Code128", BarcodeSymbology::Code128, "R12-4", "11010010000", "1100011101011"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BarcodeSymbol, Nw7DigitsBetweenTheGuards)
{
    // NW-7 "0" is 101010011, "1" is 101011001; characters are parted by a narrow space.
    const QString pattern = BarcodeSymbol::encode(BarcodeSymbology::Nw7, QStringLiteral("A01A")).pattern();
    EXPECT_EQ(pattern, QStringLiteral("1011001001") + "0" + "101010011" + "0" + "101011001" + "0" + "1011001001");
}

TEST(BarcodeSymbol, DataTheSymbologyCannotHoldIsRefused)
{
    EXPECT_FALSE(BarcodeSymbol::encode(BarcodeSymbology::Itf, QStringLiteral("12A4")).ok);
    EXPECT_FALSE(BarcodeSymbol::encode(BarcodeSymbology::Nw7, QStringLiteral("1234")).ok);
    EXPECT_FALSE(BarcodeSymbol::encode(BarcodeSymbology::Code128, QString()).ok);
    const BarcodeSymbol oddItf = BarcodeSymbol::encode(BarcodeSymbology::Itf, QStringLiteral("123"));
    EXPECT_TRUE(oddItf.ok);
    EXPECT_EQ(oddItf.pattern(), BarcodeSymbol::encode(BarcodeSymbology::Itf, QStringLiteral("0123")).pattern());
}

} // namespace
