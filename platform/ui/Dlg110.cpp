/*
 * Shows a text with an information icon and an OK button, and blocks in Call_dlg110 until the box
 * is closed. The constructor normalises the line ends, so shownText can differ from the text
 * passed in.
 */
#include "platform/ui/Dlg110.h"

#include "platform/AppInfo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

Dlg110::Dlg110(QWidget *owner, const QString &text) : QDialog(owner), m_text(new QLabel(this))
{
    setWindowTitle(applicationTitle());
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    // The library's texts end their lines with CR LF; a trailing one adds no line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One line end is taken off at most: "A\r\n\r\n" is shown as A and an empty line.
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    m_text->setText(lines);
    // Keeps the label from reading text that looks like markup as rich text.
    m_text->setTextFormat(Qt::PlainText);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(m_text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString Dlg110::shownText() const
{
    return m_text->text();
}

std::int32_t Call_dlg110(QWidget *owner, std::int32_t kind, const QString &text)
{
    Q_UNUSED(kind);
    Dlg110 dialog(owner, text);
    dialog.exec();
    return 1;
}
