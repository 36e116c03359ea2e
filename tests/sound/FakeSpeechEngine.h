#pragma once

#include "platform/SpeechEngine.h"
#include "platform/VoiceSettingsPrompt.h"

#include <QObject>
#include <QStringList>

#include <functional>

// A speech engine that only logs what it is asked, in order, and answers
// with the results and status it is told to.
class FakeSpeechEngine : public SpeechEngine
{
public:
    ~FakeSpeechEngine() override
    {
        if (onRelease)
            onRelease();
    }

    SpeechResult speak(const QString &text) override
    {
        log << QStringLiteral("speak ") + text;
        spoken << text;
        return speakResult;
    }
    SpeechResult stop() override
    {
        log << QStringLiteral("stop");
        return stopResult;
    }
    SpeechResult status(std::int32_t &value) override
    {
        log << QStringLiteral("status");
        value = statusValue;
        return SpeechResult::Ok;
    }
    // With a prompt, shows it as the real engine does: 試聴 speaks the text
    // tried in its spoken form (nothing tried: "sample").
    SpeechResult settingsDialog(QObject *owner, const QString &title, const SpokenForm &spokenForm) override
    {
        log << QStringLiteral("dialog ") + title;
        dialogOwner = owner;
        if (prompt) {
            VoiceSettings settings;
            prompt->ask(owner, title, settings, [&](const VoiceSettings &, const QString &text) {
                const QString tried = text.isEmpty() ? QStringLiteral("sample") : text;
                speak(spokenForm ? spokenForm(tried) : tried);
            });
        }
        return SpeechResult::Ok;
    }

    QStringList log;
    QStringList spoken;
    std::int32_t statusValue = 1;
    SpeechResult speakResult = SpeechResult::Ok;
    SpeechResult stopResult = SpeechResult::Ok;
    QObject *dialogOwner = nullptr;
    VoiceSettingsPrompt *prompt = nullptr;
    std::function<void()> onRelease;
};
