#pragma once

#include "platform/VoiceSettings.h"
#include "platform/VoiceSettingsPrompt.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// The voice settings of the speech engine: speed, pitch in half tones,
// volume, the all-pass constant (brightness) and the voice file, with 試聴
// to hear them. 試す名前 takes a stop name (or any text) to hear instead of
// the sample, read as the announcements are, with the stop names' readings.
class VoiceSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &settings);

    VoiceSettings settings() const;
    void setAudition(VoiceSettingsPrompt::Audition audition) { m_audition = std::move(audition); }

    QDoubleSpinBox *speedBox() const { return m_speed; }
    QDoubleSpinBox *halfToneBox() const { return m_halfTone; }
    QDoubleSpinBox *volumeBox() const { return m_volume; }
    QDoubleSpinBox *allPassBox() const { return m_allPass; }
    QCheckBox *voiceOwnAllPass() const { return m_ownAllPass; }
    QLineEdit *voiceFileEdit() const { return m_voiceFile; }
    QLineEdit *trialTextEdit() const { return m_trialText; }
    QPushButton *auditionButton() const { return m_auditionButton; }

    void accept() override;

private:
    void browse();

    QDoubleSpinBox *m_speed;
    QDoubleSpinBox *m_halfTone;
    QDoubleSpinBox *m_volume;
    QDoubleSpinBox *m_allPass;
    QCheckBox *m_ownAllPass;
    QLineEdit *m_voiceFile;
    QLineEdit *m_trialText;
    QPushButton *m_auditionButton;
    VoiceSettingsPrompt::Audition m_audition;
};
