// Prints what a program in this executable's folder finds: the data folders,
// the modules folder, whether the web panel's module starts from there, and
// the faces, one "what value" line each.
#include "board/ui/BoardFonts.h"
#include "platform/DataFolders.h"
#include "remote/WebPanelModule.h"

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
    line("modules", DataFolders::moduleFolder());
    WebPanelModule webPanel(DataFolders::dataFolder(QStringLiteral("web")), {QStringLiteral("stepNext")}, {});
    const auto error = webPanel.start(QStringLiteral("127.0.0.1"), 0);
    line("web-panel", error ? *error : QStringLiteral("listening"));
    line("digit-face", BoardFonts::degitFaceFile(0, false));
    line("label-face", BoardFonts::labelTextFamily());
    return 0;
}
