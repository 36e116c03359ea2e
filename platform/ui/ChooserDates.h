#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

// The modification dates of a file or folder chooser in the program's
// locale (Japanese, whatever the system's language). Qt's file system model
// writes them in the system's locale ("3 Jan 2027 23:08:49" under LANG=C),
// whatever the program set; this model in front of it writes them anew.
class ChooserDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Puts the model in front of the dialog's own.
    static void installOn(QFileDialog &dialog);
};
