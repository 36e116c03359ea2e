#include "platform/ui/Lk3FolderDlg.h"

#include "platform/FileFilter.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString showQtFolderDialog(const FolderChooserRequest &request)
{
    const QString chosen = QFileDialog::getExistingDirectory(request.owner, request.prompt, request.startFolder);
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

FolderChooser &folderChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

QString Lk3FolderDlg(QWidget *owner, const QString &prompt, const QString &current)
{
    const FolderChooserRequest request{owner, prompt, startFolderOf(current)};
    return folderChooser() ? folderChooser()(request) : showQtFolderDialog(request);
}

void setFolderChooser(FolderChooser chooser)
{
    folderChooser() = std::move(chooser);
}
