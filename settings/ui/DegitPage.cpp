/*
 * Builds the options page for the digit colours and the information numbers, and keeps its
 * controls in step with the store. The constructor lays out two groups and binds each input to its
 * option; applyRules then reads the store to enable or disable the dependent controls and to
 * colour the preview cell. An information line is a check box whose caption has blank runs with
 * lists laid over them, so sentence must run before listIn, and both must be given the same parts.
 */
#include "settings/ui/DegitPage.h"

#include "board/ui/M_Degit.h"
#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

using namespace OptionPageKit;

namespace {

// Each information number and the controls it enables.
struct InformationRule
{
    Option check;
    QList<Option> followers;
};

// Followers are enabled only while their check box is ticked. A new dependent control needs an
// entry here and also a binding, because applyRules finds it through the binder.
const QList<InformationRule> &informationRules()
{
    static const QList<InformationRule> rules = {
        {Option::InfoStopOrder, {Option::InfoStopOrderCell, Option::InfoStopOrderFromZero}},
        {Option::InfoTicketNumber, {Option::InfoTicketNumberCell}},
        {Option::InfoRouteNumber, {Option::InfoRouteNumberCell}},
        {Option::InfoDataColumn, {Option::InfoDataColumnNumber, Option::InfoDataColumnCell}},
    };
    return rules;
}

} // namespace

DegitPage::DegitPage(OptionBinder &binder, QWidget *parent)
    : OptionPage(QStringLiteral("デジタル部品と情報用数字"), binder, parent)
{
    addColourGroup();
    addInformationGroup();
    note(this,
         QStringLiteral("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                        "また、これら情報用数字は運賃の表示よりも優先されます。"),
         QRect(8, 262, 517, 34));
}

void DegitPage::addColourGroup()
{
    auto *group = placed(
        new QGroupBox(QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), this),
        QRect(8, 20, 517, 96));
    const struct { const char *caption; Option colour; } colours[] = {
        {"背景色：", Option::DegitBackColour},
        {"未発光時の文字色：", Option::DegitUnlitColour},
        {"発光時の文字色：", Option::DegitLitColour}};
    // Rows are 24 pixels apart, so the three colours sit at 20, 44 and 68 within the group.
    int top = 20;
    for (const auto &c : colours) {
        label(group, QString::fromUtf8(c.caption), QRect(16, top, 110, RowHeight));
        binder().bindColour(colourButton(group, QPoint(126, top)), c.colour);
        top += 24;
    }
    label(group, QStringLiteral("プレビュー"), QRect(260, 20, 100, RowHeight));
    // applyRules uses this pointer without a test, so the cell must be created before the rules
    // are first applied. The group is its parent and deletes it.
    m_preview = new M_Degit(group);
    m_preview->setObjectName(QStringLiteral("M_Degit1"));
    m_preview->setDegitSize(0);
    m_preview->move(260, 44);
    m_preview->setValue(123);
}

void DegitPage::addInformationGroup()
{
    auto *group = placed(new QGroupBox(QStringLiteral("情報用数字の設定"), this), QRect(8, 122, 517, 134));
    const QString gap = listGap();

    const QStringList stopOrder = {QStringLiteral("停留所の順番（区間・個数）を、"), QStringLiteral("コマ目に表示する。")};
    QCheckBox *first = sentence(group, Option::InfoStopOrder, stopOrder, 20);
    listIn(first, stopOrder, 0, Option::InfoStopOrderCell);
    auto *fromZero = new QCheckBox(QStringLiteral("0から数える"), group);
    // Placed from the sentence's preferred width plus 12 pixels, so a longer caption or a wider
    // font pushes this box to the right instead of running under it.
    fromZero->setGeometry(first->x() + first->sizeHint().width() + 12, 20, 120, RowHeight);
    binder().bindCheck(fromZero, Option::InfoStopOrderFromZero);

    const QStringList ticket = {QStringLiteral("整理券番号を、"), QStringLiteral("コマ目に表示する。")};
    listIn(sentence(group, Option::InfoTicketNumber, ticket, 46), ticket, 0, Option::InfoTicketNumberCell);

    const QStringList route = {QStringLiteral("系統番号を、"), QStringLiteral("コマ目に表示する。")};
    listIn(sentence(group, Option::InfoRouteNumber, route, 72), route, 0, Option::InfoRouteNumberCell);

    const QStringList column = {QStringLiteral("データの"), QStringLiteral("列目の値を、"),
                                QStringLiteral("コマ目に表示する。")};
    QCheckBox *last = sentence(group, Option::InfoDataColumn, column, 98);
    // Both lists belong to one sentence: gap 0 follows its first part and gap 1 its second.
    listIn(last, column, 0, Option::InfoDataColumnNumber);
    listIn(last, column, 1, Option::InfoDataColumnCell);
}

// The caption is the sentence with a blank run in each gap; the lists are
// laid over the runs.
QCheckBox *DegitPage::sentence(QWidget *parent, Option check, const QStringList &parts, int top)
{
    auto *box = new QCheckBox(parts.join(listGap()), parent);
    // The preferred width covers the full caption, blank runs included, so the text after the last
    // gap is not cut off.
    box->setGeometry(12, top, box->sizeHint().width(), RowHeight);
    binder().bindCheck(box, check);
    return box;
}

QComboBox *DegitPage::listIn(QCheckBox *sentence, const QStringList &parts, int gap, Option list)
{
    QString before;
    // Rebuilds the caption up to where the gap begins. For gap 1 of the data column line that is
    // "データの", one blank run and "列目の値を、"; the run this list will cover is left out.
    for (int i = 0; i <= gap; ++i)
        before += parts[i] + (i < gap ? listGap() : QString());
    // A sibling of the check box, not its child, so that both are positioned in the group's
    // coordinates.
    auto *box = new QComboBox(sentence->parentWidget());
    putInGap(sentence, before, listGap(), box);
    binder().bindList(box, list);
    return box;
}

void DegitPage::applyRules()
{
    const OptionValues &store = binder().store();
    for (const InformationRule &rule : informationRules()) {
        // The state comes from the store, not from the check box, so the store must hold the new
        // value before the rules are applied.
        const bool on = store.check(rule.check) == 1;
        for (Option follower : rule.followers)
            binder().control(follower)->setEnabled(on);
    }
    m_preview->setColours(store.colour(Option::DegitBackColour), store.colour(Option::DegitUnlitColour),
                          store.colour(Option::DegitLitColour));
}
