#include "program/GuideWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

GuideWindow::GuideWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("482 の使い方"));
    auto *layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    // Addresses outside the guide are not followed: the program goes to no network.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(false);
    m_browser->setSource(source(), QTextDocument::MarkdownResource);
    layout->addWidget(m_browser);
    // Named here: Qt's own "Close" is Japanese only where its translation is installed.
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(800, 640);
}

QUrl GuideWindow::source()
{
    return QUrl(QStringLiteral("qrc:/guide/guide-ja.md"));
}
