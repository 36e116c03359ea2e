#pragma once

#include "settings/ui/OptionPage.h"

#include <functional>

class QPushButton;

// "運賃データと放送用データ": the fare and announcement folders, each with a
// folder chooser and a button that opens it in the file manager.
class FolderPage : public OptionPage
{
    Q_OBJECT

public:
    // `choosePath` shows the folder chooser from a start folder and returns
    // the chosen folder, empty when cancelled.
    using PathChooser = std::function<QString(const QString &start)>;
    FolderPage(OptionBinder &binder, PathChooser choosePath, QWidget *parent);

    QPushButton *Command3(int i) const { return m_command3[i]; }
    QPushButton *Command10(int i) const { return m_command10[i]; }

private:
    void addFolder(int i, int top, const QString &caption, const QString &openCaption);

    PathChooser m_choosePath;
    QPushButton *m_command3[2] = {};
    QPushButton *m_command10[2] = {};
};
