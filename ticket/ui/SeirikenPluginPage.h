#pragma once

#include "ticket/ui/SeirikenPageChoosers.h"
#include "ticket/ui/SeirikenPanelLink.h"

#include <QWidget>

#include <array>

class CrossButton;
class OptionValues;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The content of the options page "整理券プレビュー": the preview switch,
// the plug-in group with its file, capabilities and remarks, and the date
// group. Every control edits its option in the store at once.
class SeirikenPluginPage : public QWidget
{
    Q_OBJECT

public:
    SeirikenPluginPage(OptionValues &options, SeirikenPanelLink panel, SeirikenPageChoosers choosers = {},
                       QWidget *parent = nullptr);

    // Loads the plug-in's description into this page and the panel; 0 when
    // `path` is empty or not a plug-in, and then nothing changes anywhere.
    int SetPlgin(const QString &path);

    // The controls take the store's values again (after a settings restore).
    void refreshFromOptions();

    // The folder the plug-in chooser opens at first: the bundled samples.
    static QString defaultPluginFolder();

    QCheckBox *chkUseSeiriPrev() const { return m_chkUseSeiriPrev; }
    QGroupBox *Frame10() const { return m_frame10; }
    QGroupBox *Frame7() const { return m_frame7; }
    QLineEdit *txtSeiriPlgDir() const { return m_txtSeiriPlgDir; }
    QPushButton *Command1() const { return m_command1; }
    CrossButton *Command11() const { return m_command11; }
    QListWidget *List1() const { return m_list1; }
    QPlainTextEdit *txtPlginComment() const { return m_txtPlginComment; }
    QRadioButton *Option4(int i) const { return m_option4.at(static_cast<std::size_t>(i)); }
    QLabel *Label10() const { return m_label10; }
    QPushButton *Command7() const { return m_command7; }

private:
    void buildPluginGroup();
    void buildDateGroup();
    void previewSwitched();
    void chooseClicked();
    void clearClicked();
    void dateClicked();
    QString chooserStart() const;

    OptionValues &m_options;
    SeirikenPanelLink m_panel;
    SeirikenPageChoosers m_choosers;

    QCheckBox *m_chkUseSeiriPrev = nullptr;
    QGroupBox *m_frame10 = nullptr;
    QGroupBox *m_frame7 = nullptr;
    QLineEdit *m_txtSeiriPlgDir = nullptr;
    QPushButton *m_command1 = nullptr;
    CrossButton *m_command11 = nullptr;
    QListWidget *m_list1 = nullptr;
    QPlainTextEdit *m_txtPlginComment = nullptr;
    std::array<QRadioButton *, 3> m_option4{};
    QLabel *m_label10 = nullptr;
    QPushButton *m_command7 = nullptr;
};
