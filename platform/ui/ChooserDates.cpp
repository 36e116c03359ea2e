/*
 * Passes a file model through unchanged except for the displayed text of its date column, which it
 * rebuilds from the file's modification time.
 */
#include "platform/ui/ChooserDates.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The file system model's columns: name, size, type, date modified.
constexpr int DateColumn = 3;

} // namespace

QVariant ChooserDates::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || index.column() != DateColumn || !files)
        return QIdentityProxyModel::data(index, role);
    // The index belongs to this proxy; the file model understands only its own.
    const QDateTime modified = files->lastModified(mapToSource(index));
    return modified.isValid() ? QLocale().toString(modified, QLocale::ShortFormat) : QString();
}

void ChooserDates::installOn(QFileDialog &dialog)
{
    dialog.setProxyModel(new ChooserDates(&dialog));
}
