/*
 * Asks where and how to record and gives the answer as a RecordingChoice. The constructor fills
 * the boxes from the offered choice, with each entry's value as item data beside its text;
 * choice() reads them back, and browse() and accept() both take the file name from it. accept()
 * checks the name, makes the folder and asks before replacing a file, and the dialog stays open
 * until all of that has passed.
 */
#include "record/ui/RecordDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

RecordDialog::RecordDialog(QWidget *parent, const RecordingChoice &offered, QSize boardSize)
    : QDialog(parent), m_file(new QLineEdit(QDir::toNativeSeparators(offered.file))), m_size(new QComboBox),
      m_rate(new QComboBox), m_start(nullptr)
{
    setWindowTitle(QStringLiteral("録画"));
    auto *browseButton = new QPushButton(QStringLiteral("参照(&B)..."));
    // Return starts the recording wherever the focus is; only a click browses.
    browseButton->setAutoDefault(false);
    connect(browseButton, &QPushButton::clicked, this, &RecordDialog::browse);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browseButton);
    m_file->setMinimumWidth(360);

    m_size->addItem(QStringLiteral("表示器の大きさ（%1×%2）").arg(boardSize.width()).arg(boardSize.height()),
                    int(RecordingChoice::Size::Board));
    m_size->addItem(QStringLiteral("1280×720"), int(RecordingChoice::Size::Hd720));
    m_size->addItem(QStringLiteral("1920×1080"), int(RecordingChoice::Size::Hd1080));
    m_size->setCurrentIndex(m_size->findData(int(offered.size)));
    for (int rate : RecordingChoice::Rates)
        m_rate->addItem(QStringLiteral("%1 コマ/秒").arg(rate), rate);
    // The offered rate must be one of Rates: for another, findData() gives -1, nothing is selected
    // and choice() reads a rate of 0.
    m_rate->setCurrentIndex(m_rate->findData(offered.framesPerSecond));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("保存先(&F):"), fileRow);
    form->addRow(QStringLiteral("大きさ(&S):"), m_size);
    form->addRow(QStringLiteral("コマ数(&R):"), m_rate);
    auto *buttons = new QDialogButtonBox;
    m_start = buttons->addButton(QStringLiteral("録画開始(&O)"), QDialogButtonBox::AcceptRole);
    m_start->setDefault(true);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &RecordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RecordDialog::reject);
    // Installing the layout makes the dialog the parent of the widgets created above without one,
    // so they are deleted with it.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_file->setFocus();
}

RecordingChoice RecordDialog::choice() const
{
    RecordingChoice choice;
    // Trimmed, so that a box holding only spaces counts as empty in accept().
    choice.file = QDir::fromNativeSeparators(m_file->text().trimmed());
    choice.size = RecordingChoice::Size(m_size->currentData().toInt());
    choice.framesPerSecond = m_rate->currentData().toInt();
    return choice;
}

void RecordDialog::browse()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("録画の保存先"), choice().file,
        QStringLiteral("MP4 動画 (*.mp4);;WebM 動画 (*.webm)"), nullptr, QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty name, and the box keeps what it had.
    if (!chosen.isEmpty())
        m_file->setText(QDir::toNativeSeparators(chosen));
}

void RecordDialog::accept()
{
    const QString file = choice().file;
    const QFileInfo info(file);
    // The chain ends at the first problem, so a folder is made only for a name that passed the
    // other checks. The suffix is what follows the last dot: trip.v2.MP4 passes, trip.mp4.bak does
    // not.
    QString problem;
    if (file.isEmpty())
        problem = QStringLiteral("保存先を入れてください。");
    else if (info.suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) != 0 &&
             info.suffix().compare(QLatin1String("webm"), Qt::CaseInsensitive) != 0)
        problem = QStringLiteral("保存先の名前は .mp4 か .webm で終えてください。");
    // The video folder of a new account may not be there yet.
    else if (!info.absoluteDir().exists() && !QDir().mkpath(info.absolutePath()))
        problem = QStringLiteral("フォルダ %1 を作れません。").arg(QDir::toNativeSeparators(info.absolutePath()));
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem);
        // Returning without QDialog::accept() leaves the dialog open with its entries intact.
        return;
    }
    if (info.exists() &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("%1 は既にあります。置き換えますか？").arg(QDir::toNativeSeparators(file))) !=
            QMessageBox::Yes)
        return;
    QDialog::accept();
}
