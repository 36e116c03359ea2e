#pragma once

#include "platform/VoiceSettingsPrompt.h"

// The voice settings prompt of the running program: VoiceSettingsDialog.
class VoiceDialogPrompt : public VoiceSettingsPrompt
{
public:
    bool ask(QObject *owner, const QString &title, VoiceSettings &settings, const Audition &audition) override;
};
