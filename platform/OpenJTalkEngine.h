#pragma once

#include "platform/OpenJTalkInstall.h"
#include "platform/SpeechWorkFolder.h"
#include "platform/SpeechEngine.h"
#include "platform/VoiceSettings.h"
#include "platform/VoiceSettingsPrompt.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <memory>
#include <vector>

class MediaLayer;

// Japanese speech through Open JTalk. A text is spoken sentence by sentence:
// each sentence is synthesised by an open_jtalk process of its own
// (arguments as a list, the text on its standard input), the first at once
// and each next one while the one before plays, so the speech starts as soon
// as its first sentence is ready. The user-interface thread only starts the
// processes and plays their results through the media layer, under an alias
// of its own that the sound channels S1 to S4 never touch.
//
// Status values: Idle (0) nothing to say or the speech has ended,
// Synthesising (1) the text is being turned into sound, Speaking (2) it plays,
// Failed (-1) the last text could not be spoken (the program did not start,
// ended in failure or left no playable sound) until the next speak or stop.
class OpenJTalkEngine : public QObject, public SpeechEngine
{
    Q_OBJECT

public:
    enum Status : std::int32_t { Failed = -1, Idle = 0, Synthesising = 1, Speaking = 2 };

    // None when the program, the dictionary or the default voice is missing.
    static std::unique_ptr<OpenJTalkEngine> create(const OpenJTalkInstall &install, MediaLayer &media,
                                                   const QString &settingsFile = VoiceSettings::defaultFile());
    ~OpenJTalkEngine() override;

    SpeechResult speak(const QString &text) override;
    SpeechResult stop() override;
    SpeechResult status(std::int32_t &value) override;
    // Failed when no prompt has been given. An accepted choice is kept in the
    // settings file and speaks the sentences still to come; a cancelled one
    // changes nothing, the speech included. 試聴 speaks the text tried, or
    // the sample when none, in its spoken form.
    SpeechResult settingsDialog(QObject *owner, const QString &title, const SpokenForm &spokenForm) override;

    void setPrompt(std::unique_ptr<VoiceSettingsPrompt> prompt) { m_prompt = std::move(prompt); }
    const VoiceSettings &settings() const { return m_settings; }
    QString alias() const;
    // The open_jtalk arguments for these settings, writing the wave to wavFile.
    QStringList arguments(const VoiceSettings &settings, const QString &wavFile) const;

    // What 試聴 says.
    static QString sampleText();
    // The pieces a text is spoken in: its sentences, each ending with its
    // full stop (。, ！, ？; a last one may have none), and a sentence too
    // long for one open_jtalk line broken after a comma or blank (or, with
    // none, at the limit), every character kept in order. Nothing but
    // blanks is no sentence.
    static QStringList sentencesOf(const QString &text);

signals:
    // The synthesised sound has just been started in the media layer.
    void speechStarted();

private:
    OpenJTalkEngine(const OpenJTalkInstall &install, MediaLayer &media, const QString &settingsFile);

    enum class PartState { Waiting, Synthesising, Ready, Failed, Played };
    struct Part
    {
        QString text;
        QString wav;
        PartState state = PartState::Waiting;
    };

    void say(const QString &text, const VoiceSettings &settings);
    void synthesise(std::size_t index);
    void synthesised(int utterance, std::size_t index, int exitCode, QProcess::ExitStatus exitStatus);
    void advance();
    bool playPart(std::size_t index);
    void endSynthesis();
    void speakRestWith(const VoiceSettings &settings);
    QString wavFile(int utterance, std::size_t index) const;

    OpenJTalkInstall m_install;
    MediaLayer &m_media;
    QString m_settingsFile;
    VoiceSettings m_settings;
    std::unique_ptr<VoiceSettingsPrompt> m_prompt;
    SpeechWorkFolder m_workDir;
    std::unique_ptr<QProcess> m_process;
    VoiceSettings m_speaking;       // the settings of the text being spoken
    std::vector<Part> m_parts;
    std::size_t m_next = 0;         // the part to play next
    QTimer m_followUp;              // looks for the end of the part playing
    int m_utterance = 0;
    Status m_status = Idle;
};
