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

    // Shows the settings modal to the owner window under the title. True
    // when accepted, with the choice in settings; audition speaks a sample
    // with the settings shown at that moment.
    virtual bool ask(QObject *owner, const QString &title, VoiceSettings &settings,
                     const std::function<void(const VoiceSettings &)> &audition) = 0;
};
