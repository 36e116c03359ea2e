#include "platform/ui/Lk3FileDlg.h"

#include "platform/ui/ChooserDates.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

namespace {

// Wide enough for a name, its size, type and date side by side.
constexpr QSize DialogSize(820, 460);

// The detail view's columns take the width their contents need, the name
// the rest, so size, type and date are read whole.
void fitColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>();
    if (!view)
        return;
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

QString showQtFileDialog(const FileChooserRequest &request)
{
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.nameFilters);
    ChooserDates::installOn(dialog);
    dialog.resize(DialogSize);
    // Qt's own dialog makes its views when it is first shown.
    QTimer::singleShot(0, &dialog, [&dialog] { fitColumns(dialog); });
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
