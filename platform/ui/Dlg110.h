#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;

// The resource library's information box: a modal dialog showing a text
// whose lines are joined by CR LF, with an OK button.
class Dlg110 : public QDialog
{
    Q_OBJECT

public:
    Dlg110(QWidget *owner, const QString &text);

    // The text as shown, one line per line of the text given.
    QString shownText() const;

private:
    QLabel *m_text;
};

// Shows the box modally over `owner` and returns when it is closed. `kind`
// is the library's box number (1, the version box); the result is 1.
std::int32_t Call_dlg110(QWidget *owner, std::int32_t kind, const QString &text);
