#include "platform/VoiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

const QString kSpeed = QStringLiteral("voice/speed");
const QString kHalfTone = QStringLiteral("voice/halfTone");
const QString kVolume = QStringLiteral("voice/volumeDb");
const QString kAllPass = QStringLiteral("voice/allPass");
const QString kVoiceFile = QStringLiteral("voice/file");

double within(double value, double low, double high, double fallback)
{
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, low, high);
}

double numberOr(const QSettings &store, const QString &key, double fallback)
{
    bool ok = false;
    const double value = store.value(key).toString().toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

VoiceSettings VoiceSettings::clamped() const
{
    const VoiceSettings defaults;
    VoiceSettings out = *this;
    out.speed = within(speed, MinSpeed, MaxSpeed, defaults.speed);
    out.halfTone = within(halfTone, MinHalfTone, MaxHalfTone, defaults.halfTone);
    out.volumeDb = within(volumeDb, MinVolumeDb, MaxVolumeDb, defaults.volumeDb);
    if (allPass && !std::isfinite(*allPass))
        out.allPass.reset();
    else if (allPass)
        out.allPass = std::clamp(*allPass, MinAllPass, MaxAllPass);
    return out;
}

VoiceSettings VoiceSettings::load(const QString &file)
{
    VoiceSettings settings;
    if (!QFileInfo(file).isFile())
        return settings;
    const QSettings store(file, QSettings::IniFormat);
    settings.speed = numberOr(store, kSpeed, settings.speed);
    settings.halfTone = numberOr(store, kHalfTone, settings.halfTone);
    settings.volumeDb = numberOr(store, kVolume, settings.volumeDb);
    bool ok = false;
    const double allPass = store.value(kAllPass).toString().toDouble(&ok);
    if (ok)
        settings.allPass = allPass;
    settings.voiceFile = store.value(kVoiceFile).toString();
    return settings.clamped();
}

bool VoiceSettings::save(const QString &file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings store(file, QSettings::IniFormat);
    store.setValue(kSpeed, QString::number(speed));
    store.setValue(kHalfTone, QString::number(halfTone));
    store.setValue(kVolume, QString::number(volumeDb));
    if (allPass)
        store.setValue(kAllPass, QString::number(*allPass));
    else
        store.remove(kAllPass);
    store.setValue(kVoiceFile, voiceFile);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString VoiceSettings::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lumica482/voice.ini");
}
