#pragma once

#include "platform/FileFilter.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// The file chooser of the resource library, over Qt's file dialog.
struct FileChooserRequest
{
    QWidget *owner = nullptr;
    QString title;
    QStringList nameFilters; // as Qt's dialog takes them (see qtNameFilters)
    QString startFolder;     // empty: wherever the dialog starts by itself
};
using FileChooser = std::function<QString(const FileChooserRequest &request)>;

// Lets the user pick an existing file, starting in the folder of `current`.
// Returns the chosen full path, or an empty text when cancelled. `flags` is
// the library's reserved argument (always 0).
QString Lk3FileDlg(QWidget *owner, std::int32_t flags, const QList<FileFilter> &filters, const QString &current,
                   const QString &title);

// Replaces the dialog (tests); an empty chooser brings Qt's dialog back.
void setFileChooser(FileChooser chooser);
