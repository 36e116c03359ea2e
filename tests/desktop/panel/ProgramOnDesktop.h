#pragma once

#include "tests/desktop/panel/DesktopSessionHolder.h"
#include "tests/desktop/support/XClicker.h"
#include "tests/sound/FakeSpeechEngine.h"

#include "board/ui/Form1.h"
#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "program/mdlIniIo.h"
#include "settings/OptionValues.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The program inside the test, shown on the session's desktop under its
// window manager: a fresh fare table, entry state and option store, the
// given folder as fare and announcement folder, a settings file of the
// test's own and a speech engine that only listens (so the announcements'
// buttons open whether a voice is installed or not).
class ProgramOnDesktop : public testing::Test
{
protected:
    // `beforeStart` sets the program's seams before its start-up.
    void startProgram(const QString &fareFolder, const std::function<void(Program &)> &beforeStart = {})
    {
        operationState() = OperationState{};
        fareTable().ClearFareTable();
        options().resetToDefaults();
        options().setText(Option::FareFolder, fareFolder);
        options().setText(Option::TapeFolder, fareFolder);
        mdlIniIo::setFilePath(settings.filePath(QStringLiteral("482.in4")));
        program = std::make_unique<Program>();
        program->setProgramEnd([] {});
        program->setSpeechEngineFactory([] { return std::make_unique<FakeSpeechEngine>(); });
        if (beforeStart)
            beforeStart(*program);
        program->startUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->panel()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->board()));
    }

    void TearDown() override
    {
        program.reset();
        mdlIniIo::setFilePath(QString());
    }

    // Clicks the window's title bar, drawn by the window manager, and waits
    // until the window is the active one.
    static void activate(QWidget &window, XClicker &input)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }))
            << "the window manager did not frame the window";
        const QRect inside = window.geometry(), frame = window.frameGeometry();
        input.clickAt(QPoint(inside.x() + inside.width() / 3, (frame.top() + inside.top()) / 2));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A spot of the panel's own background, which opens its menu.
    static QPoint panelBackground(const QWidget &panel)
    {
        for (int y = 4; y < panel.height(); y += 6) {
            for (int x = 4; x < panel.width(); x += 6) {
                if (!panel.childAt(x, y))
                    return panel.mapToGlobal(QPoint(x, y));
            }
        }
        return panel.mapToGlobal(QPoint(2, 2));
    }

    QTemporaryDir settings;
    std::unique_ptr<Program> program;
};
