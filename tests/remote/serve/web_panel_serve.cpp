// web_panel_serve: the web panel's server on 127.0.0.1 at a port the system
// picks, serving the page of LUMICA_ASSET_DIR. It prints "PORT p CODE c" once
// it listens, and then runs until it is ended.
#include "remote/server/WebPanelServer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    WebPanelServer server(QStringLiteral(LUMICA_ASSET_DIR "/web"), {QStringLiteral("reset")});
    if (const auto error = server.start({QHostAddress(QHostAddress::LocalHost)}, 0)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    std::printf("PORT %d CODE %s\n", server.port(), qPrintable(server.pairing().code()));
    std::fflush(stdout);
    return application.exec();
}
