/*
 * Turns a PlgInfo into lines of text for display: five yes-or-no lines, the bar code details if
 * there are any, and the company switch last.
 */
#include "ticket/SeirikenCapabilities.h"

namespace {

QString yesNo(bool can)
{
    return can ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

} // namespace

QStringList SeirikenCapabilities(const PlgInfo &info)
{
    // The comparison is exact, so a field of 2 reads as 不可 here, while a CorpSwitch of 2 reads as
    // 可能.
    QStringList lines{
        QStringLiteral("日付の印字 ") + yesNo(info.CanDate == 1),
        QStringLiteral("時刻の印字 ") + yesNo(info.CanTime == 1),
        QStringLiteral("系統番号の印字 ") + yesNo(info.CanRoute == 1),
        QStringLiteral("停名の印字 ") + yesNo(info.CanStopName == 1),
        QStringLiteral("バーコード印字 ") + yesNo(info.CanBarcode == 1),
    };
    // The count, numbering and ranges are shown only with bar codes; a route mode other than 1
    // reads as 系統番号＋往復フラグ.
    if (info.CanBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(info.BarcodeCount)
              << QStringLiteral("バーコード系統方式 ") +
                     (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式")
                                                 : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ---> 1 ～ ") + QString::number(info.MaxRoute)
              << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.StopRangeFrom) +
                     QStringLiteral(" ～ ") + QString::number(info.StopRangeTo);
    }
    lines << QStringLiteral("社名切り替え:") + yesNo(info.CorpSwitch >= 1);
    return lines;
}
