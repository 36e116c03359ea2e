/*
 * Turns the current path into a start folder, packs it with owner and prompt into a request, and
 * gives that to the installed chooser or else to a Qt folder dialog. An empty answer means that
 * nothing was chosen.
 */
#include "platform/ui/Lk3FolderDlg.h"

#include "platform/FileFilter.h"
#include "platform/ui/ChooserDates.h"

#include <QDir>
#include <QFileDialog>

namespace {

QString showQtFolderDialog(const FolderChooserRequest &request)
{
    // Qt's getExistingDirectory, with the program's dates.
    QFileDialog dialog(request.owner, request.prompt, request.startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    ChooserDates::installOn(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // Qt reports paths with forward slashes; callers get the platform's own separators.
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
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
