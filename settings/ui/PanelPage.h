#pragma once

#include "settings/ui/OptionPage.h"

class QGroupBox;
class QPushButton;
class QWidget;

// "パネルと整理券番号表示": the ticket-number labels (shown or not, their
// colours by backlight, numbering style, zero pad) and the panel pictures
// (built in, or the user's own picture for each backlight mode).
class PanelPage : public OptionPage
{
    Q_OBJECT

public:
    PanelPage(OptionBinder &binder, QWidget *parent);

    void applyRules() override;

    QGroupBox *Frame3() const { return m_frame3; }
    QGroupBox *Frame6(int i) const { return m_frame6[i]; }
    QPushButton *Command6(int i) const { return m_command6[i]; }

private:
    void addLabelGroup();
    void addPanelGroup();
    void addPictureGroup(QWidget *parent, int i);
    void addNote();

    QGroupBox *m_frame3 = nullptr;
    QGroupBox *m_frame6[3] = {};
    QPushButton *m_command6[3] = {};
};
