#pragma once

#include "platform/VoiceSettings.h"

#include <functional>

class QObject;

// The voice settings dialog, seen from the engine that owns the settings:
// the engine itself has no windows.
class VoiceSettingsPrompt
{
public:
    virtual ~VoiceSettingsPrompt() = default;

    // 試聴: the settings shown at that moment and the text to try (empty
    // for the engine's own sample).
    using Audition = std::function<void(const VoiceSettings &settings, const QString &trialText)>;

    // Shows the settings modal to the owner window under the title. True
    // when accepted, with the choice in settings.
    virtual bool ask(QObject *owner, const QString &title, VoiceSettings &settings, const Audition &audition) = 0;
};
