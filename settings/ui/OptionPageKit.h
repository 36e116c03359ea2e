#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

class ColourFaceButton;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks of the option pages, placed in pixels inside their group
// as the dialog was laid out (at 96 dots per inch).
namespace OptionPageKit {

constexpr int RowHeight = 20;
constexpr int DotsWidth = 24;

QLabel *label(QWidget *parent, const QString &text, const QRect &place);
// A note of several lines, broken to the width of its place.
QLabel *note(QWidget *parent, const QString &text, const QRect &place);

// A path box with its "..." button at its right end, together filling `place`.
struct PathRow
{
    QLineEdit *box;
    QPushButton *dots;
};
PathRow pathRow(QWidget *parent, const QRect &place);

ColourFaceButton *colourButton(QWidget *parent, const QPoint &at);

// Puts a widget at its place and shows it.
template <typename W>
W *placed(W *widget, const QRect &place)
{
    widget->setGeometry(place);
    return widget;
}

// A list standing in the gap of a check box's sentence: the gap starts after
// `before`, a prefix of the caption, and is `gap` long. The list covers it.
void putInGap(QCheckBox *sentence, const QString &before, const QString &gap, QComboBox *list);

// The blank run a list stands in.
QString listGap();

} // namespace OptionPageKit
