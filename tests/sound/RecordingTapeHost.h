/*
 * Stands in for the tape panel's host in tests: setters overwrite the current state, while sounds
 * and steps are appended in call order for the test to compare.
 */
#pragma once

#include "tests/RecordedSound.h"

#include "sound/TapeHost.h"

#include <QStringList>

// A TapeHost that keeps the group's state and logs the sounds and steps.
class RecordingTapeHost : public TapeHost
{
public:
    using Sound = RecordedSound;

    bool groupEnabled = false;
    QString caption = QStringLiteral("音合使用不可");
    bool buttonsEnabled = false;
    QList<Sound> sounds;
    QList<int> steps; // 0 back, 1 forward
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QObject window;

    void setTapeGroupEnabled(bool enabled) override { groupEnabled = enabled; }
    void setTapeGroupCaption(const QString &text) override { caption = text; }
    void setTapeButtonsEnabled(bool enabled) override { buttonsEnabled = enabled; }
    // Returns at once whatever the wait flag says; the flag is only recorded, and the last
    // argument is dropped.
    void playSound(const QString &file, const QString &channel, std::int16_t waitFlag, std::int16_t) override
    {
        sounds << Sound{file, channel, waitFlag};
    }
    void stepFareData(int index) override { steps << index; }
    QString osName() const override { return os; }
    // The cast is needed because a const method must hand out a mutable pointer; the host still
    // owns the window.
    QObject *panelWindow() const override { return const_cast<QObject *>(&window); }
};
