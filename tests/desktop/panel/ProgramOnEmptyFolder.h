#pragma once

#include "tests/desktop/panel/DesktopSessionHolder.h"
#include "tests/desktop/panel/ProgramOnDesktop.h"
#include "tests/desktop/support/XClicker.h"

#include <QTemporaryDir>

#include <memory>

// The program on the desktop with an empty fare folder of its own, where a
// route the test makes is written, and the X server's input to drive it.
class ProgramOnEmptyFolder : public ProgramOnDesktop
{
protected:
    void SetUp() override
    {
        REQUIRE_DESKTOP();
        startProgram(routes.path());
        input = std::make_unique<XClicker>(DesktopSessionHolder::session->display().toLocal8Bit().constData());
        ASSERT_TRUE(input->isOpen());
    }

    QTemporaryDir routes;
    std::unique_ptr<XClicker> input;
};
