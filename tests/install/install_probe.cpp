// Prints what a program in this executable's folder finds: the data folders
// and the faces, one "what value" line each.
#include "board/ui/BoardFonts.h"
#include "platform/DataFolders.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    auto line = [](const char *what, const QString &value) {
        std::printf("%s %s\n", what, value.toUtf8().constData());
    };
    for (const char *name : {"routes", "sounds", "tickets", "web"})
        line(name, DataFolders::dataFolder(QString::fromLatin1(name)));
    line("installed", DataFolders::runsInstalled() ? QStringLiteral("yes") : QStringLiteral("no"));
    line("digit-face", BoardFonts::degitFaceFile(0, false));
    line("label-face", BoardFonts::labelTextFamily());
    return 0;
}
