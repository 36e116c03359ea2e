#pragma once

#include "settings/ui/OptionPage.h"

class QCheckBox;
class QGroupBox;
class QWidget;

// "　　整理券　　　プレビュー": the switch of the ticket preview and the two
// groups it shows, the ticket plug-in (Frame10) and the printed date
// (Frame7). Their contents are embedded from the ticket part of the program
// into the two hosts.
class PreviewPage : public OptionPage
{
    Q_OBJECT

public:
    PreviewPage(OptionBinder &binder, QWidget *parent);

    void applyRules() override;

    QGroupBox *Frame10() const { return m_frame10; }
    QGroupBox *Frame7() const { return m_frame7; }
    // Empty containers with a margin-free vertical layout: the plug-in
    // choice, remarks and capability list go into the first, the date
    // options and "日付選択..." into the second.
    QWidget *ticketPluginHost() const { return m_pluginHost; }
    QWidget *ticketDateHost() const { return m_dateHost; }
    // Puts the ticket part's two pages into the hosts. Tab then runs down
    // the page: the switch, the plug-in page, the date options.
    void embed(QWidget *pluginPage, QWidget *datePanel);

private:
    static QWidget *host(QGroupBox *group, const QString &name);

    QCheckBox *m_switch = nullptr;
    QGroupBox *m_frame10 = nullptr;
    QGroupBox *m_frame7 = nullptr;
    QWidget *m_pluginHost = nullptr;
    QWidget *m_dateHost = nullptr;
};
