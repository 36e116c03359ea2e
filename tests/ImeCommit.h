#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

// Types a text as an input method hands it over once the user has converted
// it: how a Japanese name reaches a field (key clicks carry only ASCII).
inline void commitText(QWidget *field, const QString &text)
{
    field->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}
