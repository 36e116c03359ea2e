#include "platform/OpenJTalkEngine.h"

#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int StartWaitMs = 3000;
constexpr int KillWaitMs = 2000;
// A wave header alone is 44 bytes; anything that short holds no speech.
constexpr qint64 MinWaveBytes = 45;

QString number(double value)
{
    return QString::number(value, 'f', 3);
}

// open_jtalk reads one line; a line break inside the text would cut it there.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

std::unique_ptr<OpenJTalkEngine> OpenJTalkEngine::create(const OpenJTalkInstall &install, MediaLayer &media,
                                                         const QString &settingsFile)
{
    if (!install.isComplete())
        return nullptr;
    std::unique_ptr<OpenJTalkEngine> engine(new OpenJTalkEngine(install, media, settingsFile));
    if (!engine->m_workDir.isValid())
        return nullptr;
    return engine;
}

OpenJTalkEngine::OpenJTalkEngine(const OpenJTalkInstall &install, MediaLayer &media, const QString &settingsFile)
    : m_install(install), m_media(media), m_settingsFile(settingsFile), m_settings(VoiceSettings::load(settingsFile))
{
}

OpenJTalkEngine::~OpenJTalkEngine()
{
    stop();
}

QString OpenJTalkEngine::alias() const
{
    return exeBaseName() + QStringLiteral("Speech");
}

QString OpenJTalkEngine::sampleText()
{
    return QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");
}

QStringList OpenJTalkEngine::arguments(const VoiceSettings &settings, const QString &wavFile) const
{
    // A chosen voice that has gone missing falls back on the installed one.
    const QString voice = QFileInfo(settings.voiceFile).isFile() ? settings.voiceFile : m_install.defaultVoice;
    QStringList args{QStringLiteral("-x"), m_install.dictionary, QStringLiteral("-m"), voice,
                     QStringLiteral("-r"), number(settings.speed), QStringLiteral("-fm"), number(settings.halfTone),
                     QStringLiteral("-g"), number(settings.volumeDb)};
    if (settings.allPass)
        args << QStringLiteral("-a") << number(*settings.allPass);
    args << QStringLiteral("-ow") << wavFile;
    return args;
}

SpeechResult OpenJTalkEngine::speak(const QString &text)
{
    say(text, m_settings);
    return SpeechResult::Ok;
}

void OpenJTalkEngine::say(const QString &text, const VoiceSettings &settings)
{
    stop();
    const QString line = oneLine(text).trimmed();
    if (line.isEmpty())
        return;
    const int utterance = ++m_utterance;
    m_process = std::make_unique<QProcess>();
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::finished, this,
            [this, utterance](int code, QProcess::ExitStatus exitStatus) { synthesised(utterance, code, exitStatus); });
    m_status = Synthesising;
    m_process->start(m_install.program, arguments(settings, wavFile(utterance)));
    if (!m_process->waitForStarted(StartWaitMs)) {
        endSynthesis();
        m_status = Failed;
        return;
    }
    m_process->write(line.toUtf8());
    m_process->write("\n");
    m_process->closeWriteChannel();
}

void OpenJTalkEngine::synthesised(int utterance, int exitCode, QProcess::ExitStatus exitStatus)
{
    if (utterance != m_utterance || m_status != Synthesising)
        return;
    // Deleting the process inside its own signal is not allowed; later is.
    m_process.release()->deleteLater();
    const QString wav = wavFile(utterance);
    const bool made = exitStatus == QProcess::NormalExit && exitCode == 0 && QFileInfo(wav).size() >= MinWaveBytes;
    if (!made || m_media.open(wav, MediaKind::WaveAudio, alias()) != MediaResult::Ok) {
        QFile::remove(wav);
        m_status = Failed;
        return;
    }
    // The media layer holds the decoded sound; the file is done with.
    QFile::remove(wav);
    m_media.play(alias(), PlayMode::ReturnAtOnce);
    m_status = Speaking;
    emit speechStarted();
}

SpeechResult OpenJTalkEngine::stop()
{
    endSynthesis();
    if (m_media.isOpen(alias())) {
        m_media.stop(alias());
        m_media.close(alias());
    }
    m_status = Idle;
    return SpeechResult::Ok;
}

void OpenJTalkEngine::endSynthesis()
{
    if (!m_process)
        return;
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(KillWaitMs);
    }
    m_process.reset();
    QFile::remove(wavFile(m_utterance));
}

SpeechResult OpenJTalkEngine::status(std::int32_t &value)
{
    if (m_status == Speaking && !m_media.backend().isPlaying(alias()))
        m_status = Idle;
    value = m_status;
    return SpeechResult::Ok;
}

SpeechResult OpenJTalkEngine::settingsDialog(QObject *owner, const QString &title)
{
    if (!m_prompt)
        return SpeechResult::Failed;
    VoiceSettings chosen = m_settings;
    const bool accepted = m_prompt->ask(owner, title, chosen, [this](const VoiceSettings &trial) {
        say(sampleText(), trial.clamped());
    });
    stop();
    if (!accepted)
        return SpeechResult::Ok;
    m_settings = chosen.clamped();
    return m_settings.save(m_settingsFile) ? SpeechResult::Ok : SpeechResult::Failed;
}

QString OpenJTalkEngine::wavFile(int utterance) const
{
    return m_workDir.filePath(QStringLiteral("speech-%1.wav").arg(utterance));
}
