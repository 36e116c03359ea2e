/*
 * Builds the preview switch and two group boxes, each with an empty host widget for contents
 * supplied later. embed() puts those contents in and then sets the tab order, so it needs finished
 * pages. applyRules shows or hides both groups according to the stored switch.
 */
#include "settings/ui/PreviewPage.h"

#include "settings/OptionValues.h"
#include "settings/ui/OptionBinder.h"
#include "settings/ui/OptionPageKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

using namespace OptionPageKit;

PreviewPage::PreviewPage(OptionBinder &binder, QWidget *parent)
    : OptionPage(QStringLiteral("整理券プレビュー"), binder, parent)
{
    m_switch = placed(new QCheckBox(QStringLiteral("整理券プレビュー機能を使用する"), this), QRect(12, 20, 300, 18));
    binder.bindCheck(m_switch, Option::UseSeiriPrev);
    m_frame10 = placed(new QGroupBox(QStringLiteral("整理券プラグイン設定"), this), QRect(8, 42, 517, 200));
    m_frame10->setObjectName(QStringLiteral("Frame10"));
    m_frame7 = placed(new QGroupBox(QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), this),
                      QRect(8, 246, 517, 84));
    m_frame7->setObjectName(QStringLiteral("Frame7"));
    m_pluginHost = host(m_frame10, QStringLiteral("ticketPluginHost"));
    m_dateHost = host(m_frame7, QStringLiteral("ticketDateHost"));
}

QWidget *PreviewPage::host(QGroupBox *group, const QString &name)
{
    auto *area = new QWidget(group);
    area->setObjectName(name);
    // Taken from the group's present size, so the group must be placed first. The 517 by 200 group
    // gives a host of 505 by 180 at (6, 16), clear of the title.
    area->setGeometry(group->rect().adjusted(6, 16, -6, -4));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    return area;
}

void PreviewPage::embed(QWidget *pluginPage, QWidget *datePanel)
{
    // addWidget makes the page a child of the host. This must come before setTabOrder, which needs
    // both widgets in the same window.
    m_pluginHost->layout()->addWidget(pluginPage);
    m_dateHost->layout()->addWidget(datePanel);
    // Widgets put into a page after it was made join the end of the
    // dialog's tab chain; each page is built top to bottom, so its own
    // order of making is the order down the page.
    QList<QWidget *> chain{m_switch};
    // findChildren searches all levels below the part but leaves out the part itself; widgets that
    // Tab cannot reach are skipped.
    for (QWidget *part : {pluginPage, datePanel})
        for (QWidget *w : part->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
    // Links each widget to the one before it. With nothing found the chain is just the switch, and
    // the loop does not run.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void PreviewPage::applyRules()
{
    const bool on = binder().store().check(Option::UseSeiriPrev) == 1;
    for (QGroupBox *group : {m_frame10, m_frame7}) {
        group->setEnabled(on);
        group->setVisible(on);
    }
}
