#pragma once

#include <QString>

#include <optional>

// How Open JTalk speaks: the voice file and what it is told on its command
// line. Every value is kept inside the range the dialog offers.
struct VoiceSettings
{
    static constexpr double MinSpeed = 0.5, MaxSpeed = 2.0;
    static constexpr double MinHalfTone = -12.0, MaxHalfTone = 12.0;
    static constexpr double MinVolumeDb = -20.0, MaxVolumeDb = 10.0;
    static constexpr double MinAllPass = 0.0, MaxAllPass = 0.99;

    double speed = 1.0;             // speech speed rate
    double halfTone = 0.0;          // pitch shift in half tones
    double volumeDb = 0.0;          // gain in dB
    std::optional<double> allPass;  // the voice's brightness; none: the voice's own
    QString voiceFile;              // an .htsvoice file; empty: the installed default

    bool operator==(const VoiceSettings &) const = default;

    // The same settings with every number brought into its range.
    VoiceSettings clamped() const;

    // Reads what save wrote; anything missing or unusable keeps its default.
    static VoiceSettings load(const QString &file);
    // False when the file could not be written.
    bool save(const QString &file) const;

    // Where the engine keeps its choice: its own small file in the user's
    // configuration folder, apart from the program's settings file.
    static QString defaultFile();
};
