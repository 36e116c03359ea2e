#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class frmCtl;

// はじめての方へ: at the very first start (no settings file anywhere) a small
// window tells the first drive and offers to make it: その場で試す enters
// route 12 and resets it on the panel, pressing its buttons as clicks do.
// 次回から表示しない (checked) keeps it from the next start; unchecked, it
// shows again at the next start too. The choice is kept in the folder of ours
// (first-start.ini), so 設定を初期状態に戻す brings the window back.
class FirstStartWindow : public QDialog
{
public:
    FirstStartWindow(frmCtl &panel, std::function<void()> openGuide, QWidget *parent = nullptr);

    // Whether to show it at this start.
    static bool isDue(bool firstStart);
    static QString choiceFile();

    QPushButton *tryButton() const { return m_try; }
    QPushButton *guideButton() const { return m_guide; }
    QCheckBox *dontShowBox() const { return m_dontShow; }

protected:
    void done(int result) override;

private:
    void tryIt();

    frmCtl &m_panel;
    QPushButton *m_try = nullptr;
    QPushButton *m_guide = nullptr;
    QCheckBox *m_dontShow = nullptr;
};
