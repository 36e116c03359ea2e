/*
 * Builds a modal form from a clamped copy of the voice settings and reads the values back from its
 * widgets on demand. settings() is the one way out: the audition button, the check in accept and
 * the caller go through it, so an audition gets the same values that acceptance would return. The
 * widgets themselves hold the state; no separate result is stored.
 */
#include "platform/ui/VoiceSettingsDialog.h"

#include "platform/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *numberBox(QWidget *parent, const char *name, double low, double high, double step, int decimals,
                          double value)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    // Set last, because setValue clamps to the range and rounds to the decimals in force at that
    // moment. With two decimals 0.554 is held as 0.55, so even an untouched box may return a
    // rounded number.
    box->setValue(value);
    return box;
}

// An empty name is the installed voice; any other must be a file.
bool usableVoice(const QString &file)
{
    return file.isEmpty() || QFileInfo(file).isFile();
}

} // namespace

VoiceSettingsDialog::VoiceSettingsDialog(QWidget *owner, const QString &title, const VoiceSettings &settings)
    : QDialog(owner)
{
    setWindowTitle(title);
    setModal(true);
    const VoiceSettings start = settings.clamped();
    using V = VoiceSettings;
    m_speed = numberBox(this, "speed", V::MinSpeed, V::MaxSpeed, 0.05, 2, start.speed);
    m_halfTone = numberBox(this, "halfTone", V::MinHalfTone, V::MaxHalfTone, 0.5, 1, start.halfTone);
    m_volume = numberBox(this, "volume", V::MinVolumeDb, V::MaxVolumeDb, 1.0, 1, start.volumeDb);
    // When the settings carry no all-pass value the box shows 0.55, which is not returned while
    // the check box stays ticked.
    m_allPass = numberBox(this, "allPass", V::MinAllPass, V::MaxAllPass, 0.01, 2, start.allPass.value_or(0.55));
    m_volume->setSuffix(QStringLiteral(" dB"));

    m_ownAllPass = new QCheckBox(QStringLiteral("声の既定値"), this);
    m_ownAllPass->setObjectName(QStringLiteral("ownAllPass"));
    m_ownAllPass->setChecked(!start.allPass);
    // Set by hand, because toggled fires only on a change and the connection below does not exist
    // yet.
    m_allPass->setEnabled(start.allPass.has_value());
    connect(m_ownAllPass, &QCheckBox::toggled, m_allPass, [this](bool own) { m_allPass->setEnabled(!own); });
    auto *allPassRow = new QHBoxLayout;
    allPassRow->addWidget(m_allPass);
    allPassRow->addWidget(m_ownAllPass);

    m_voiceFile = new QLineEdit(start.voiceFile, this);
    m_voiceFile->setObjectName(QStringLiteral("voiceFile"));
    m_voiceFile->setPlaceholderText(QStringLiteral("（標準の声）"));
    auto *browseButton = new QPushButton(QStringLiteral("参照..."), this);
    connect(browseButton, &QPushButton::clicked, this, &VoiceSettingsDialog::browse);
    auto *voiceRow = new QHBoxLayout;
    voiceRow->addWidget(m_voiceFile, 1);
    voiceRow->addWidget(browseButton);

    // Not a setting: only what 試聴 says, so it is neither kept nor restored.
    m_trialText = new QLineEdit(this);
    m_trialText->setObjectName(QStringLiteral("trialText"));
    m_trialText->setPlaceholderText(QStringLiteral("（空欄なら見本の文）"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("話す速さ"), m_speed);
    form->addRow(QStringLiteral("声の高さ（半音）"), m_halfTone);
    form->addRow(QStringLiteral("音量"), m_volume);
    form->addRow(QStringLiteral("声の明るさ"), allPassRow);
    form->addRow(QStringLiteral("声のファイル"), voiceRow);
    form->addRow(QStringLiteral("試す名前"), m_trialText);

    m_auditionButton = new QPushButton(QStringLiteral("試聴"), this);
    m_auditionButton->setObjectName(QStringLiteral("audition"));
    // Does nothing without an audition callback or when the named file is missing; the current
    // values go out without closing the dialog.
    connect(m_auditionButton, &QPushButton::clicked, this, [this] {
        if (m_audition && usableVoice(m_voiceFile->text()))
            m_audition(this->settings(), m_trialText->text());
    });

    QDialogButtonBox *buttons = okCancelButtons(this);
    // ActionRole keeps the button from accepting or rejecting the dialog.
    buttons->addButton(m_auditionButton, QDialogButtonBox::ActionRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

VoiceSettings VoiceSettingsDialog::settings() const
{
    VoiceSettings out;
    out.speed = m_speed->value();
    out.halfTone = m_halfTone->value();
    out.volumeDb = m_volume->value();
    // Left unset when ticked: an absent value, not a number, stands for the voice's default, and
    // the constructor ticks the box again for it.
    if (!m_ownAllPass->isChecked())
        out.allPass = m_allPass->value();
    // Blanks around a pasted path are dropped, and a field of only blanks becomes the empty name.
    out.voiceFile = m_voiceFile->text().trimmed();
    return out;
}

void VoiceSettingsDialog::accept()
{
    // Returning before QDialog::accept leaves the dialog open with its input intact, so the path
    // can be corrected.
    if (!usableVoice(settings().voiceFile)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("声のファイルが見つかりません。"));
        return;
    }
    QDialog::accept();
}

void VoiceSettingsDialog::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("声のファイル"), m_voiceFile->text(),
                                                        QStringLiteral("HTS voice (*.htsvoice)"));
    if (!chosen.isEmpty())
        m_voiceFile->setText(chosen);
}
