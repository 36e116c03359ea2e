/*
 * Finds a button's tool-tip text by its action's name in a fixed table.
 */
#include "operation/PanelTips.h"

#include <cstring>

namespace PanelTips {
namespace {

struct Tip
{
    const char *name;
    const char *text;
};

// The names have to be spelled as in the action list of PanelActions; an action without a row here
// gets an empty tip.
const Tip kTips[] = {
    {"digit0", "0 を入力"},
    {"digit1", "1 を入力"},
    {"digit2", "2 を入力"},
    {"digit3", "3 を入力"},
    {"digit4", "4 を入力"},
    {"digit5", "5 を入力"},
    {"digit6", "6 を入力"},
    {"digit7", "7 を入力"},
    {"digit8", "8 を入力"},
    {"digit9", "9 を入力"},
    {"route", "系統: これから押す数字を系統番号にする"},
    {"section", "区間: これから押す数字を始めの区間にする"},
    {"reset", "リセット: 入力した系統と区間で運行を始める"},
    {"stepBack", "データ戻し: 前の停留所へ"},
    {"stepNext", "データ送り: 次の停留所へ"},
    {"tapeBack", "戻し: 前の放送を流す"},
    {"tapeNext", "送り: 次の放送を流す"},
    {"tapeStop", "■: 放送を止める"},
    {"backlightOff", "OFF: バックライトを消す"},
    {"backlightOn1", "ON1: バックライト 1"},
    {"backlightOn2", "ON2: バックライト 2"},
    {"lateNight", "深夜料金: 次の停留所から運賃を 2 倍にする"},
    {"clear", "表示消去: 表示器を消してパネルを止める（もう一度押すと戻る）"},
    {"settings", "設定...: オプションを開く"},
};

} // namespace

QString of(const char *actionName)
{
    for (const Tip &tip : kTips) {
        // The comparison is exact, so "Reset" does not find "reset". The name must not be null,
        // because strcmp reads it.
        if (std::strcmp(tip.name, actionName) == 0)
            return QString::fromUtf8(tip.text);
    }
    return QString();
}

} // namespace PanelTips
