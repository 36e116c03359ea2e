// The tests of this program run on a desktop of their own: Xvfb and openbox
// are started before the application, which then runs on the xcb platform
// there, with the program's identity and Qt's Japanese texts as the program
// itself has them, under LANG=C.UTF-8.
#include "tests/desktop/panel/DesktopSessionHolder.h"

#include "program/AppIdentity.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    std::unique_ptr<XSession> session;
    if (!listing)
        session = std::make_unique<XSession>();
    if (session && session->isRunning()) {
        qputenv("DISPLAY", session->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    AppIdentity::beforeApplication();
    QApplication app(argc, argv);
    AppIdentity::apply(app);
    DesktopSessionHolder::session = session.get();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    DesktopSessionHolder::session = nullptr;
    return result;
}
