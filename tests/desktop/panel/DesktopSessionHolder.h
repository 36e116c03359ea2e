#pragma once

#include "tests/desktop/support/XSession.h"

#include <gtest/gtest.h>

// The desktop the test program's main started, for the tests on it.
struct DesktopSessionHolder
{
    static inline XSession *session = nullptr;
};

// Skips the test, saying why, when there is no desktop.
#define REQUIRE_DESKTOP()                                                                                      \
    do {                                                                                                       \
        if (!DesktopSessionHolder::session || !DesktopSessionHolder::session->isRunning())                     \
            GTEST_SKIP() << (DesktopSessionHolder::session                                                     \
                                 ? DesktopSessionHolder::session->skipReason().toStdString()                   \
                                 : std::string("no desktop was started"));                                     \
    } while (false)
