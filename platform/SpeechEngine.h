#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QObject;

// Result code of a call into a speech engine.
enum class SpeechResult { Ok, Failed };

// A text-to-speech engine as the announcements use it: speak a Japanese text
// and return while it is spoken, stop, report a status value, and show the
// engine's own voice settings.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;

    // Starts speaking and returns at once; the speech goes on meanwhile.
    virtual SpeechResult speak(const QString &text) = 0;
    // Ends synthesis and playback at once.
    virtual SpeechResult stop() = 0;
    // The engine's own status value; -1 tells the caller to stop.
    virtual SpeechResult status(std::int32_t &value) = 0;
    // The voice settings, modal to the owner window, under that title. A text
    // the user tries there is spoken in its spoken form (the stop names'
    // readings put in), as the announcements are.
    using SpokenForm = std::function<QString(const QString &text)>;
    virtual SpeechResult settingsDialog(QObject *owner, const QString &title, const SpokenForm &spokenForm) = 0;
};
