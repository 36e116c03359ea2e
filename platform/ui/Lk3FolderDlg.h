#pragma once

#include <QString>

#include <functional>

class QWidget;

// The folder chooser of the resource library, over Qt's folder dialog.
struct FolderChooserRequest
{
    QWidget *owner = nullptr;
    QString prompt;
    QString startFolder; // empty: wherever the dialog starts by itself
};
using FolderChooser = std::function<QString(const FolderChooserRequest &request)>;

// Lets the user pick an existing folder, starting at `current`. Returns the
// chosen folder, or an empty text when cancelled.
QString Lk3FolderDlg(QWidget *owner, const QString &prompt, const QString &current = QString());

// Replaces the dialog (tests); an empty chooser brings Qt's dialog back.
void setFolderChooser(FolderChooser chooser);
