#include "platform/FontConfigWarmUp.h"
#include "program/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    Program program;
    program.startUp();
    return app.exec();
}
