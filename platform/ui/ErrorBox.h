#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's error message boxes (one OK button). Tests catch
// the boxes through a sink instead of showing them.
namespace ErrorBox {

using Sink = std::function<void(const QString &title, const QString &text)>;

void show(QWidget *parent, const QString &title, const QString &text);

// The same box without an icon (OK only).
void showPlain(QWidget *parent, const QString &title, const QString &text);

// Replaces showing by the sink; an empty sink shows boxes again.
void setSink(Sink sink);

} // namespace ErrorBox
