#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's message boxes with one OK button: error boxes with their own
// title and the error icon, and plain boxes under the application title.
// Tests catch the boxes through a sink instead of showing them.
namespace ErrorBox {

using Sink = std::function<void(const QString &title, const QString &text)>;

// `details`, when given, is offered under the box's "Show Details..." button.
void show(QWidget *parent, const QString &title, const QString &text, const QString &details = QString());

// No icon, the application title.
void showPlain(QWidget *parent, const QString &text);

// Replaces showing by the sink; an empty sink shows boxes again.
void setSink(Sink sink);

} // namespace ErrorBox
