#pragma once

#include <QString>

#include <cstdint>

class QObject;

// What the announcement tape does outside itself: the announcement group of
// the operation panel and its four buttons, the sound player, the stepping of
// the fare data and the system's name. The panel provides the real one;
// tests provide one that records.
class TapeHost
{
public:
    virtual ~TapeHost() = default;

    virtual void setTapeGroupEnabled(bool enabled) = 0;         // grpM_Tape
    virtual void setTapeGroupCaption(const QString &caption) = 0;
    virtual void setTapeButtonsEnabled(bool enabled) = 0;       // cmdTapeNext, cmdTapeBack, cmdTapeStop, cmdTapeSet
    virtual void playSound(const QString &file, const QString &channel, std::int16_t waitFlag,
                           std::int16_t delayMs) = 0;
    // Command2(0) one stop back, Command2(1) one stop forward, with their sound.
    virtual void stepFareData(int index) = 0;
    virtual QString osName() const = 0;                         // GetOsInfo
    // The window the voice settings are modal to.
    virtual QObject *panelWindow() const = 0;
};
