#pragma once

#include "ticket/ui/SeirikenPanelLink.h"

#include <QWidget>

class CrossButton;
class OptionValues;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The contents of the options group "整理券プラグイン設定": the plug-in file
// with its chooser and clear button, what the plug-in can print and its
// remarks. Loading a plug-in also fills the panel's company list and sizes
// its preview box. The path edits its option in the store at once.
class SeirikenPluginPage : public QWidget
{
    Q_OBJECT

public:
    SeirikenPluginPage(OptionValues &options, SeirikenPanelLink panel, QWidget *parent = nullptr);

    // Loads the plug-in's description into this page and the panel; 0 when
    // `path` is empty or not a plug-in, and then nothing changes anywhere.
    int SetPlgin(const QString &path);

    // The path shows the store's value again (after a settings restore).
    void refreshFromOptions();

    // The folder the plug-in chooser opens at while no plug-in is chosen:
    // the bundled samples.
    static QString defaultPluginFolder();

    QLineEdit *txtSeiriPlgDir() const { return m_txtSeiriPlgDir; }
    QPushButton *Command1() const { return m_command1; }
    CrossButton *Command11() const { return m_command11; }
    QListWidget *List1() const { return m_list1; }
    // The remarks box, with the loaded plug-in's remarks in it.
    QPlainTextEdit *txtPlginComment();
    // The remarks of a plug-in loaded while the page was hidden go into their
    // box when it first shows, or earlier when asked: laying a long text out
    // is a good part of loading, and the start has no use for it.
    void fillCommentBox();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseClicked();
    void clearClicked();

    OptionValues &m_options;
    SeirikenPanelLink m_panel;

    QLineEdit *m_txtSeiriPlgDir = nullptr;
    QPushButton *m_command1 = nullptr;
    CrossButton *m_command11 = nullptr;
    QListWidget *m_list1 = nullptr;
    QPlainTextEdit *m_txtPlginComment = nullptr;
    QString m_commentPlugin; // whose remarks are still to go into the box
};
