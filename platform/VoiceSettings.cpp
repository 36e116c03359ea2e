/*
 * Keeps the voice settings in a small INI-like text file and brings them back. load takes the
 * whole file, voiceSection turns it into a key table, numberOf and the table supply the fields,
 * and clamped then forces the numbers into range. save goes the other way and writes the fields as
 * they stand, without clamping, so the range rule is enforced on reading. The two directions meet
 * in the key constants and in quoted and unquoted, which must stay inverses.
 */
#include "platform/VoiceSettings.h"

#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Far more than the five lines it holds; anything longer is not ours.
constexpr qint64 MaxFileBytes = 64 * 1024;

const QByteArray kSection = QByteArrayLiteral("[voice]");
const QByteArray kSpeed = QByteArrayLiteral("speed");
const QByteArray kHalfTone = QByteArrayLiteral("halfTone");
const QByteArray kVolume = QByteArrayLiteral("volumeDb");
const QByteArray kAllPass = QByteArrayLiteral("allPass");
const QByteArray kVoiceFile = QByteArrayLiteral("file");

// Infinity and NaN take the fallback before std::clamp is reached, because NaN compares false with
// both bounds and would come out unchanged. A speed of 5.0 becomes 2.0.
double within(double value, double low, double high, double fallback)
{
    if (!std::isfinite(value))
        return fallback;
    return std::clamp(value, low, high);
}

// A value in double quotes, with \" and \\ inside, as the file is written
// (and as earlier versions wrote it through QSettings).
QString unquoted(const QByteArray &value)
{
    if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
        return QString::fromUtf8(value);
    QByteArray out;
    // Walks between the outer quotes. A backslash is dropped and the character after it kept, so
    // \" gives a plain quote; one standing right before the closing quote has nothing to escape
    // and stays.
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return QString::fromUtf8(out);
}

// The shortest text that reads back as the same number.
QByteArray numberText(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Backslashes are doubled first; the other way round, those put before the quotes would be
    // doubled as well.
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

// The key=value lines of the [voice] section.
QHash<QByteArray, QString> voiceSection(const QByteArray &bytes)
{
    QHash<QByteArray, QString> values;
    bool inSection = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inSection = line == kSection;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // A line without '=' gives -1 and one without a key gives 0; both are passed over. The cut
        // is at the first '=', so a value may contain more of them, and a repeated key keeps its
        // last value.
        if (inSection && equals > 0)
            values.insert(line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed()));
    }
    return values;
}

std::optional<double> numberOf(const QHash<QByteArray, QString> &values, const QByteArray &key)
{
    bool ok = false;
    const double value = values.value(key).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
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
    const RegularFile::WholeFile read = RegularFile::readWhole(file, MaxFileBytes);
    if (read.outcome != RegularFile::WholeFile::Outcome::Read)
        return settings;
    const QHash<QByteArray, QString> values = voiceSection(read.bytes);
    settings.speed = numberOf(values, kSpeed).value_or(settings.speed);
    settings.halfTone = numberOf(values, kHalfTone).value_or(settings.halfTone);
    settings.volumeDb = numberOf(values, kVolume).value_or(settings.volumeDb);
    // No value_or here: a missing or unreadable number has to stay none, which save in turn
    // expresses by leaving the line out.
    settings.allPass = numberOf(values, kAllPass);
    settings.voiceFile = values.value(kVoiceFile);
    return settings.clamped();
}

bool VoiceSettings::save(const QString &file) const
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QByteArray text = kSection + '\n';
    text += kSpeed + '=' + numberText(speed) + '\n';
    text += kHalfTone + '=' + numberText(halfTone) + '\n';
    text += kVolume + '=' + numberText(volumeDb) + '\n';
    if (allPass)
        text += kAllPass + '=' + numberText(*allPass) + '\n';
    text += kVoiceFile + '=' + quoted(voiceFile) + '\n';
    return !SafeFileWriter().write(file, text).has_value();
}

QString VoiceSettings::defaultFile()
{
    return UserFolders::configFile(QStringLiteral("voice.ini"));
}
