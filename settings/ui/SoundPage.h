#pragma once

#include "settings/ui/OptionPage.h"

class PageButton;
class QGroupBox;
class QPushButton;

// "サウンド": the sounds of route setting and reset, and two sub-pages, the
// step sounds (送り・戻し) and the sounds before an announcement (放送前).
class SoundPage : public OptionPage
{
    Q_OBJECT

public:
    SoundPage(OptionBinder &binder, QWidget *parent);

    // Brings sub-page Frame2(i) to the front: 0 announcements, 1 steps.
    void showSubPage(int i);

    QGroupBox *Frame2(int i) const { return m_frame2[i]; }
    PageButton *Option5(int i) const { return m_option5[i]; }
    // The "..." beside txtSelectSound(i), for i 0, 1 and 3 to 10.
    QPushButton *cmdSelectSound(int i) const;

private:
    struct SubPage;
    void addSoundRow(QWidget *parent, const QString &caption, int index, const QRect &captionPlace, int boxLeft);
    void addSubPage(const SubPage &page);

    QGroupBox *m_frame2[2] = {};
    PageButton *m_option5[2] = {};
    QPushButton *m_cmdSelectSound[11] = {};
};
