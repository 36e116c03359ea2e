#include "program/AppIdentity.h"
#include "program/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    AppIdentity::beforeApplication();
    QApplication app(argc, argv);
    AppIdentity::apply(app);
    Program program;
    program.startUp();
    return app.exec();
}
