#pragma once

#include <QDialog>

// The options dialog. For now an empty modal dialog with its OK button; the
// option pages come with the options dialog itself.
class frmOption : public QDialog
{
    Q_OBJECT

public:
    explicit frmOption(QWidget *parent = nullptr);
};
