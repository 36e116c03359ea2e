#pragma once

#include "platform/VoiceSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// The voice settings of the speech engine: speed, pitch in half tones,
// volume, the all-pass constant (brightness) and the voice file, with 試聴
// to hear a sample in the settings shown.
class VoiceSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &settings);

    VoiceSettings settings() const;
    void setAudition(std::function<void(const VoiceSettings &)> audition) { m_audition = std::move(audition); }

    QDoubleSpinBox *speedBox() const { return m_speed; }
    QDoubleSpinBox *halfToneBox() const { return m_halfTone; }
    QDoubleSpinBox *volumeBox() const { return m_volume; }
    QDoubleSpinBox *allPassBox() const { return m_allPass; }
    QCheckBox *voiceOwnAllPass() const { return m_ownAllPass; }
    QLineEdit *voiceFileEdit() const { return m_voiceFile; }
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
    QPushButton *m_auditionButton;
    std::function<void(const VoiceSettings &)> m_audition;
};
