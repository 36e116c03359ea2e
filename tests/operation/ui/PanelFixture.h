#pragma once

#include "tests/FakeClock.h"
#include "tests/FakeWakeTimer.h"
#include "tests/WhenModalOpens.h"
#include "tests/SoundOptions.h"
#include "tests/operation/RouteFolder.h"
#include "tests/sound/FakeSpeechEngine.h"

#include "board/ui/Form1.h"
#include "board/ui/M_Degit.h"
#include "operation/FareTable.h"
#include "operation/OperationState.h"
#include "operation/ui/frmCtl.h"
#include "program/Program.h"
#include "platform/MediaLayer.h"
#include "program/mdlIniIo.h"
#include "scroller/ui/ChimeiCtl_E.h"
#include "settings/OptionValues.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Sounds that open, play and end at once, so the media layer records its
// commands without any audio.
class SilentBackend : public MediaBackend
{
public:
    std::function<void()> onPlay;

    bool open(const QString &, const QString &, MediaKind) override { return true; }
    void play(const QString &) override
    {
        if (onPlay)
            onPlay();
    }
    bool isPlaying(const QString &) const override { return false; }
    std::int64_t lengthMs(const QString &) const override { return 0; }
    void stop(const QString &) override {}
    void close(const QString &) override {}
};

// The board and the panel as the program starts them, over a fresh fare
// table, entry state and option store, with sound that records only and,
// when asked for, a speech engine that records only (none otherwise). The
// fare folder is also the announcement folder.
class PanelFixture : public testing::Test
{
protected:
    explicit PanelFixture(bool withSpeech = false)
    {
        operationState() = OperationState{};
        fareTable().ClearFareTable();
        options().resetToDefaults();
        auto backend = std::make_unique<SilentBackend>();
        m_backend = backend.get();
        mediaLayer().setBackend(std::move(backend));
        mediaLayer().setSleeper(std::make_unique<FakeClock>());

        options().setText(Option::FareFolder, routes.path());
        options().setText(Option::TapeFolder, routes.path());
        for (const auto &[index, option] : soundOptions()) {
            QFile file(soundFile(index));
            file.open(QIODevice::WriteOnly); // the silent backend never reads it
            options().setText(option, soundFile(index));
        }

        // No settings file at start; what the exit saves stays in the test's folder.
        mdlIniIo::setFilePath(m_settings.filePath(QStringLiteral("482.in4")));
        program = std::make_unique<Program>();
        board = &program->board();
        panel = &program->panel();
        clock.onSleep = [this](int ms) {
            sleeps << ms;
            if (onSleep)
                onSleep();
        };
        panel->setClock(clock);
        panel->setWakeTimer(wakeTimer);
        panel->setExitQuestion([this] { ++questions; return answerYes; });
        program->setProgramEnd([this] { ++programEnds; if (onProgramEnd) onProgramEnd(); });
        program->setSpeechEngineFactory([this, withSpeech]() -> std::unique_ptr<SpeechEngine> {
            if (!withSpeech)
                return nullptr;
            auto engine = std::make_unique<FakeSpeechEngine>();
            speech = engine.get();
            engine->onRelease = [this] {
                speech = nullptr;
                if (onSpeechRelease)
                    onSpeechRelease();
            };
            return engine;
        });
        program->startUp();
        mediaLayer().clearCommands();
    }

    ~PanelFixture() override
    {
        program.reset();
        mdlIniIo::setFilePath(QString());
        mediaLayer().setBackend(std::make_unique<SilentBackend>());
    }

    // Every sound option names its own copy of a real file, so the commands tell them apart.
    QString soundFile(int option) const { return m_sounds.filePath(QStringLiteral("s%1.wav").arg(option)); }

    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    void pressKeys(const QList<int> &keys)
    {
        for (int key : keys)
            click(panel->CommandButton1(key));
    }

    // Enters route and section on the keypad and presses its リセット.
    void resetOnKeypad(const QString &route, const QString &section)
    {
        click(panel->CommandButton1(10));
        for (QChar c : route)
            click(panel->CommandButton1(c.digitValue()));
        click(panel->CommandButton1(11));
        for (QChar c : section)
            click(panel->CommandButton1(c.digitValue()));
        click(panel->Command1(1));
    }

    QVariant cell(int i) const { return board->Degit(i)->Value(); }
    int fare(int i) const { return board->Degit(i)->Value().toInt(); }
    int shownRow() const { return operationState().CurrentRow + 1; }

    // True when the strip shows `text`: its canvas equals that of a strip
    // with the same look that was given the text.
    bool stripShows(const QString &text) const
    {
        ChimeiCtl_E reference;
        const ChimeiCtl_E *strip = board->ChimeiCtl();
        reference.setBackColor(strip->BackColor());
        reference.setForeColor(strip->ForeColor());
        reference.setMode(strip->Mode());
        reference.setFontMode(strip->FontMode());
        reference.setFontBold(strip->FontBold());
        reference.SetChimei(text);
        return reference.canvasImage() == strip->canvasImage();
    }

    // True when no dot of the strip's canvas is lit.
    bool stripBlank() const
    {
        const QImage &canvas = board->ChimeiCtl()->canvasImage();
        const QRgb background = canvas.pixel(0, 0);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != background)
                    return false;
        return true;
    }

    QStringList commandsWith(const QString &part) const { return mediaLayer().commands().filter(part); }
    QStringList playsOf(int option) const { return commandsWith(QStringLiteral("\"%1\"").arg(soundFile(option))); }

    // Writes the announcement file NNtp.csv of a route (code page 932).
    void writeTape(const QString &fileNumber, const QString &text) const
    {
        QFile file(routes.path() + QStringLiteral("/") + fileNumber + QStringLiteral("tp.csv"));
        file.open(QIODevice::WriteOnly);
        file.write(Cp932::encode(text));
    }

    RouteFolder routes;
    FakeClock clock;
    // What the automatic run waits on; like the clock, it outlives the program.
    FakeWakeTimer wakeTimer;
    std::unique_ptr<Program> program;
    FakeSpeechEngine *speech = nullptr;
    std::function<void()> onSpeechRelease;
    Form1 *board = nullptr;
    frmCtl *panel = nullptr;
    QList<int> sleeps;
    std::function<void()> onSleep;
    std::function<void()> onProgramEnd;
    bool answerYes = false;
    int questions = 0;
    int programEnds = 0;

    SilentBackend *backend() const { return m_backend; }

private:
    QTemporaryDir m_sounds;
    QTemporaryDir m_settings;
    SilentBackend *m_backend = nullptr;
};
