#include "platform/ui/Lk3FileDlg.h"

#include <QFileDialog>

namespace {

QString showQtFileDialog(const FileChooserRequest &request)
{
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.nameFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

FileChooser &fileChooser()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

QString Lk3FileDlg(QWidget *owner, std::int32_t, const QList<FileFilter> &filters, const QString &current,
                   const QString &title)
{
    const FileChooserRequest request{owner, title, qtNameFilters(filters), startFolderOf(current)};
    return fileChooser() ? fileChooser()(request) : showQtFileDialog(request);
}

void setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}
