#include "board/Form1.h"
#include "operation/frmCtl.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form1 board;
    frmCtl panel(&board);
    board.startUp(&panel);
    return app.exec();
}
