#include "settings/ui/frmOption.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

frmOption::frmOption(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("オプション"));
    setModal(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(320, 200);
}
