/*
 * Shows modal message boxes, or hands their title and text to a sink when one is set. show and
 * showPlain both pass through present, where that choice is made.
 */
#include "platform/ui/ErrorBox.h"

#include "platform/AppInfo.h"

#include <QMessageBox>

namespace ErrorBox {
namespace {

Sink &sink()
{
    static Sink current;
    return current;
}

void present(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
             const QString &details = QString())
{
    // A sink replaces the box entirely: no click is waited for, and the icon and details are
    // dropped.
    if (sink()) {
        sink()(title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

} // namespace

void show(QWidget *parent, const QString &title, const QString &text, const QString &details)
{
    present(parent, QMessageBox::Critical, title, text, details);
}

void showPlain(QWidget *parent, const QString &text)
{
    present(parent, QMessageBox::NoIcon, applicationTitle(), text);
}

void setSink(Sink newSink)
{
    sink() = std::move(newSink);
}

} // namespace ErrorBox
