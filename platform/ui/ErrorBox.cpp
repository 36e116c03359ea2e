#include "platform/ui/ErrorBox.h"

#include <QMessageBox>

namespace ErrorBox {
namespace {

Sink &sink()
{
    static Sink current;
    return current;
}

} // namespace

void show(QWidget *parent, const QString &title, const QString &text)
{
    if (sink()) {
        sink()(title, text);
        return;
    }
    QMessageBox::critical(parent, title, text);
}

void showPlain(QWidget *parent, const QString &title, const QString &text)
{
    if (sink()) {
        sink()(title, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void setSink(Sink newSink)
{
    sink() = std::move(newSink);
}

} // namespace ErrorBox
