#pragma once

#include "record/RecordingChoice.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// 録画開始: where the recording goes, the size of its pictures and their
// rate. The file is offered under the user's video folder; a file that is
// there already is replaced only when the user says so.
class RecordDialog : public QDialog
{
    Q_OBJECT

public:
    RecordDialog(QWidget *parent, const RecordingChoice &offered, QSize boardSize);

    RecordingChoice choice() const;

    QLineEdit *fileBox() const { return m_file; }
    QComboBox *sizeBox() const { return m_size; }
    QComboBox *rateBox() const { return m_rate; }
    QPushButton *startButton() const { return m_start; }

    void accept() override;

private:
    void browse();

    QLineEdit *m_file;
    QComboBox *m_size;
    QComboBox *m_rate;
    QPushButton *m_start;
};
