// The floor the start-up of 482 is measured against: a Qt Widgets program
// that shows one line of the board's kind of text in the same face, linked
// to nothing of the project.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("次は市役所前です"));
    label.setFont(QFont(QStringLiteral("IPAGothic"), 16));
    label.show();
    return app.exec();
}
