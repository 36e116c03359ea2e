/*
 * Checks the Japanese lines that SeirikenCapabilities makes of a PlgInfo: ten with bar codes and
 * six without, since the bar-code count, route mode, route range and stop range then drop out.
 */
#include "ticket/SeirikenCapabilities.h"

#include <gtest/gtest.h>

namespace {

// A record that can do everything, from which a test changes single fields.
PlgInfo everything()
{
    PlgInfo info;
    info.CanDate = info.CanTime = info.CanRoute = info.CanStopName = info.CanBarcode = 1;
    info.BarcodeCount = 2;
    info.MaxRoute = 999;
    info.BarcodeRouteMode = 1;
    info.StopRangeFrom = 1;
    info.StopRangeTo = 99;
    info.CorpSwitch = 3;
    return info;
}

TEST(SeirikenCapabilities, TenLinesWithBarcodes)
{
    EXPECT_EQ(SeirikenCapabilities(everything()),
              (QStringList{"日付の印字 ---> 可能", "時刻の印字 ---> 可能", "系統番号の印字 ---> 可能",
                           "停名の印字 ---> 可能", "バーコード印字 ---> 可能", "バーコード本数 ---> 2",
                           "バーコード系統方式 ---> 連番式", "設定可能な系統範囲 ---> 1 ～ 999",
                           "停留所認識範囲 ---> 1 ～ 99", "社名切り替え:---> 可能"}));
}

TEST(SeirikenCapabilities, SixLinesWithoutBarcodesAndOnlyOneMeansYes)
{
    PlgInfo info;
    info.CanDate = 2; // anything but 1 is "cannot"
    info.CanTime = 1;
    info.CanBarcode = 0;
    info.BarcodeCount = 5; // not shown without bar codes
    info.CorpSwitch = 0;
    EXPECT_EQ(SeirikenCapabilities(info),
              (QStringList{"日付の印字 ---> 不可", "時刻の印字 ---> 可能", "系統番号の印字 ---> 不可",
                           "停名の印字 ---> 不可", "バーコード印字 ---> 不可", "社名切り替え:---> 不可"}));
    // 2 counts as "cannot" here as well, so the list stays at six lines.
    info.CanBarcode = 2;
    EXPECT_EQ(SeirikenCapabilities(info).size(), 6);
}

TEST(SeirikenCapabilities, RouteModeAndNegativeNumbers)
{
    PlgInfo info = everything();
    info.BarcodeRouteMode = 0;
    info.StopRangeFrom = -5;
    // 1 and 3 both print "can" and 0 "cannot", whereas the other flags need exactly 1.
    info.CorpSwitch = 1;
    const QStringList lines = SeirikenCapabilities(info);
    // The indexes hold for the ten-line form only, which everything() ensures.
    EXPECT_EQ(lines.at(6), QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"));
    EXPECT_EQ(lines.at(8), QStringLiteral("停留所認識範囲 ---> -5 ～ 99"));
    EXPECT_EQ(lines.at(9), QStringLiteral("社名切り替え:---> 可能"));
}

} // namespace
