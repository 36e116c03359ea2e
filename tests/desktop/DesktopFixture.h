#pragma once

#include "tests/QtPrinters.h"
#include "tests/desktop/support/ProgramRun.h"
#include "tests/desktop/support/XClicker.h"
#include "tests/desktop/support/XSession.h"
#include "tests/desktop/support/XWindowReader.h"

#include <QRect>
#include <QThread>

#include <iostream>

#include <gtest/gtest.h>

#include <memory>

// The board and the panel as X shows them: their insides and their frames.
struct Places
{
    QRect board, boardFrame, panel, panelFrame;
    bool operator==(const Places &) const = default;
};

inline void PrintTo(const Places &p, std::ostream *out)
{
    *out << "board " << testing::PrintToString(p.board) << " (frame " << testing::PrintToString(p.boardFrame)
         << "), panel " << testing::PrintToString(p.panel) << " (frame " << testing::PrintToString(p.panelFrame)
         << ")";
}

// A desktop of the test's own with the real program on it, worked through
// the X server as a user works it.
class DesktopFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        session = std::make_unique<XSession>(screenSize());
        if (!session->isRunning())
            GTEST_SKIP() << session->skipReason().toStdString();
        windows = std::make_unique<XWindowReader>(session->connection());
        input = std::make_unique<XClicker>(session->display().toLocal8Bit().constData());
        ASSERT_TRUE(input->isOpen()) << "no XTest on " << session->display().toStdString();
        program = std::make_unique<ProgramRun>(*session, QStringLiteral(LUMICA_PROGRAM), language(), programName());
        ASSERT_TRUE(program->isReady());
    }

    void TearDown() override
    {
        if (program && program->isRunning())
            std::cerr << "the program's errors: " << program->errors().toStdString() << "\n";
        program.reset();
    }

    virtual QSize screenSize() const { return QSize(1280, 1024); }
    virtual QString language() const { return QStringLiteral("C.UTF-8"); }
    // The name the program is started by.
    virtual QString programName() const { return QStringLiteral("482"); }

    // Starts the program and waits for both windows, in place.
    void start()
    {
        ASSERT_TRUE(program->start());
        board = windows->waitForWindow(program->boardTitle());
        panel = windows->waitForWindow(ProgramRun::panelTitle());
        ASSERT_NE(board, 0u) << "no board; " << program->errors().toStdString();
        ASSERT_NE(panel, 0u) << "no panel; " << program->errors().toStdString();
    }

    Places places() const
    {
        return Places{windows->clientRect(board), windows->frameRect(board), windows->clientRect(panel),
                      windows->frameRect(panel)};
    }

    // The places once they have stood still for a fifth of a second (at
    // most five seconds on).
    Places placesAtRest() const
    {
        Places last = places();
        XWindowReader::waitUntil(
            [&] {
                XWindowReader::waitUntil([] { return false; }, 200);
                const Places now = places();
                const bool still = now == last;
                last = now;
                return still;
            },
            5000);
        return last;
    }

    // A point on the panel's title bar, which the window manager drew.
    QPoint panelTitleBar() const
    {
        const QRect inside = windows->clientRect(panel);
        const QMargins frame = windows->frameExtents(panel);
        return QPoint(inside.x() + inside.width() / 3, inside.y() - frame.top() / 2);
    }

    // A point on the board's bare front panel: no cell, label or strip there.
    // A press there moves the board with the pointer.
    QPoint boardSurface() const { return windows->clientRect(board).topLeft() + QPoint(250, 12); }
    // A point on the stop-name strip: a click there only makes the board active.
    QPoint boardStrip() const { return windows->clientRect(board).topLeft() + QPoint(50, 140); }

    // Clicks the window (to make it the active one) and waits until it is.
    void activate(XWindowReader::Window window, const QPoint &at)
    {
        input->clickAt(at);
        ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == window; }, 5000))
            << windows->title(window).toStdString() << " did not become active; "
            << windows->title(windows->activeWindow()).toStdString() << " is";
    }

    // Alt+F4 on the window: the window manager's close.
    void closeWithAltF4(XWindowReader::Window window, const QPoint &at)
    {
        activate(window, at);
        input->key("F4", true);
    }

    // Waits for the exit question and answers it with its key (Y or N).
    void answerExitQuestion(const char *key)
    {
        const XWindowReader::Window box = windows->waitForWindow(ProgramRun::exitTitle());
        ASSERT_NE(box, 0u) << "the exit question did not come";
        ASSERT_TRUE(XWindowReader::waitUntil([&] { return windows->activeWindow() == box; }, 5000));
        input->key(key);
        ASSERT_TRUE(windows->waitUntilGone(ProgramRun::exitTitle()));
    }

    // Closes the panel as a user does and answers Yes: the program ends.
    void quit()
    {
        closeWithAltF4(panel, panelTitleBar());
        answerExitQuestion("y");
        ASSERT_TRUE(program->waitForEnd()) << "the program did not end";
        EXPECT_EQ(program->exitCode(), 0) << program->errors().toStdString();
    }

    std::unique_ptr<XSession> session;
    std::unique_ptr<XWindowReader> windows;
    std::unique_ptr<XClicker> input;
    std::unique_ptr<ProgramRun> program;
    XWindowReader::Window board = 0, panel = 0;
};
