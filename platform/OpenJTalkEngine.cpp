#include "platform/OpenJTalkEngine.h"

#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"
#include "platform/SpeechWave.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int StartWaitMs = 3000;
constexpr int KillWaitMs = 2000;
constexpr int FollowUpMs = 10;
// A wave header alone is 44 bytes; anything that short holds no speech.
constexpr qint64 MinWaveBytes = 45;

QString number(double value)
{
    return QString::number(value, 'f', 3);
}

// open_jtalk reads at most 1,023 bytes of its line and widens each ASCII
// character to a three-byte full-width one before analysing it; a piece is
// kept well within that, counted the widened way.
constexpr qsizetype MaxPieceBytes = 960;

qsizetype spokenBytes(QChar c)
{
    if (c.unicode() < 0x80)
        return 3;
    if (c.unicode() < 0x800)
        return 2;
    return c.isSurrogate() ? 2 : 3; // a pair makes one four-byte character
}

// Where a piece may break: after a comma or a blank, so the voice pauses
// where a reader would.
bool breaksWell(QChar c)
{
    return c == u'、' || c == u'，' || c == u',' || c.isSpace();
}

// A sentence too long for open_jtalk's line in pieces that fit, broken after
// the last comma or blank that keeps the piece within the limit, or else at
// the limit (never inside a surrogate pair). Nothing is left out.
QStringList piecesOf(QString sentence)
{
    QStringList pieces;
    for (;;) {
        qsizetype bytes = 0;
        qsizetype fits = 0;     // characters within the limit
        qsizetype goodBreak = 0; // after the last comma or blank among them
        while (fits < sentence.size()) {
            const qsizetype next = fits + (sentence.at(fits).isHighSurrogate() && fits + 1 < sentence.size() ? 2 : 1);
            for (qsizetype i = fits; i < next; ++i)
                bytes += spokenBytes(sentence.at(i));
            if (bytes > MaxPieceBytes)
                break;
            fits = next;
            if (breaksWell(sentence.at(fits - 1)))
                goodBreak = fits;
        }
        if (fits == sentence.size()) {
            pieces << sentence;
            return pieces;
        }
        const qsizetype cut = goodBreak > 0 ? goodBreak : fits;
        pieces << sentence.left(cut);
        sentence = sentence.mid(cut);
    }
}

bool endsSentence(QChar c)
{
    return c == u'。' || c == u'！' || c == u'？' || c == u'!' || c == u'?';
}

// Full stops and blanks alone say nothing: they stay with the sentence before.
void addSentence(QStringList &sentences, const QString &piece)
{
    const QString text = piece.trimmed();
    const bool speakable = std::any_of(text.begin(), text.end(), [](QChar c) { return !endsSentence(c) && !c.isSpace(); });
    if (speakable) {
        for (const QString &part : piecesOf(text))
            if (!part.trimmed().isEmpty())
                sentences << part.trimmed();
    } else if (!sentences.isEmpty()) {
        sentences.last() += text;
    }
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
    m_followUp.setInterval(FollowUpMs);
    connect(&m_followUp, &QTimer::timeout, this, &OpenJTalkEngine::advance);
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
    return QStringLiteral("次は、市役所前です。おおりのかたは、お知らせください。");
}

QStringList OpenJTalkEngine::sentencesOf(const QString &text)
{
    QStringList sentences;
    QString current;
    for (QChar c : text) {
        // open_jtalk reads one line: a line break would cut the text there.
        current += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
        if (endsSentence(c)) {
            addSentence(sentences, current);
            current.clear();
        }
    }
    addSentence(sentences, current);
    return sentences;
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
    const QStringList sentences = sentencesOf(text);
    if (sentences.isEmpty())
        return;
    ++m_utterance;
    m_speaking = settings;
    for (std::size_t i = 0; i < std::size_t(sentences.size()); ++i)
        m_parts.push_back({sentences.at(qsizetype(i)), wavFile(m_utterance, i), PartState::Waiting});
    m_status = Synthesising;
    synthesise(0);
    if (m_parts.front().state == PartState::Failed)
        m_status = Failed;
}

// One sentence at a time: a sentence synthesised alongside the first would
// take from the first one's processor time and delay the start.
void OpenJTalkEngine::synthesise(std::size_t index)
{
    if (index >= m_parts.size())
        return;
    Part &part = m_parts[index];
    part.state = PartState::Synthesising;
    m_process = std::make_unique<QProcess>();
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process.get(), &QProcess::finished, this,
            [this, utterance = m_utterance, index](int code, QProcess::ExitStatus exitStatus) {
                synthesised(utterance, index, code, exitStatus);
            });
    m_process->start(m_install.program, arguments(m_speaking, part.wav));
    if (!m_process->waitForStarted(StartWaitMs)) {
        m_process.reset();
        part.state = PartState::Failed;
        return;
    }
    m_process->write(part.text.toUtf8());
    m_process->write("\n");
    m_process->closeWriteChannel();
}

void OpenJTalkEngine::synthesised(int utterance, std::size_t index, int exitCode, QProcess::ExitStatus exitStatus)
{
    if (utterance != m_utterance || index >= m_parts.size())
        return;
    // Deleting the process inside its own signal is not allowed; later is.
    m_process.release()->deleteLater();
    Part &part = m_parts[index];
    const bool made = exitStatus == QProcess::NormalExit && exitCode == 0 && QFileInfo(part.wav).size() >= MinWaveBytes;
    if (made) {
        // Each sentence starts with its first sound, not with the voice's
        // lead-in; a wave that cannot be trimmed still plays as it is.
        SpeechWave::trimLeadingSilence(part.wav);
        part.state = PartState::Ready;
    } else {
        part.state = PartState::Failed;
        QFile::remove(part.wav);
    }
    synthesise(index + 1);
    advance();
}

// Plays the next part once the one before has ended; the speech has ended
// when no part is left to play.
void OpenJTalkEngine::advance()
{
    if (m_status != Synthesising && m_status != Speaking)
        return;
    if (m_status == Speaking && m_media.backend().isPlaying(alias()))
        return;
    while (m_next < m_parts.size()) {
        Part &part = m_parts[m_next];
        if (part.state == PartState::Waiting || part.state == PartState::Synthesising)
            return; // the follow-up timer comes back
        ++m_next;
        if (part.state == PartState::Ready && playPart(m_next - 1))
            return;
    }
    m_followUp.stop();
    if (m_media.isOpen(alias()))
        m_media.close(alias());
    // A text none of whose sentences could be spoken failed.
    m_status = m_status == Synthesising ? Failed : Idle;
}

bool OpenJTalkEngine::playPart(std::size_t index)
{
    Part &part = m_parts[index];
    m_media.close(alias());
    const bool opened = m_media.open(part.wav, MediaKind::WaveAudio, alias()) == MediaResult::Ok;
    // The media layer holds the decoded sound; the file is done with.
    QFile::remove(part.wav);
    part.state = opened ? PartState::Played : PartState::Failed;
    if (!opened)
        return false;
    m_media.play(alias(), PlayMode::ReturnAtOnce);
    const bool first = m_status == Synthesising;
    m_status = Speaking;
    m_followUp.start();
    if (first)
        emit speechStarted();
    return true;
}

SpeechResult OpenJTalkEngine::stop()
{
    endSynthesis();
    m_followUp.stop();
    if (m_media.isOpen(alias())) {
        m_media.stop(alias());
        m_media.close(alias());
    }
    for (const Part &part : m_parts)
        QFile::remove(part.wav);
    m_parts.clear();
    m_next = 0;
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
}

SpeechResult OpenJTalkEngine::status(std::int32_t &value)
{
    advance();
    value = m_status;
    return SpeechResult::Ok;
}

SpeechResult OpenJTalkEngine::settingsDialog(QObject *owner, const QString &title, const SpokenForm &spokenForm)
{
    if (!m_prompt)
        return SpeechResult::Failed;
    VoiceSettings chosen = m_settings;
    bool auditioned = false;
    const bool accepted = m_prompt->ask(owner, title, chosen, [&](const VoiceSettings &trial, const QString &trialText) {
        auditioned = true;
        const QString text = trialText.trimmed().isEmpty() ? sampleText() : trialText.trimmed();
        say(spokenForm ? spokenForm(text) : text, trial.clamped());
    });
    // A sample ends with the dialog; an announcement that was being spoken
    // (and not replaced by a sample) goes on.
    if (auditioned)
        stop();
    if (!accepted)
        return SpeechResult::Ok;
    m_settings = chosen.clamped();
    speakRestWith(m_settings);
    return m_settings.save(m_settingsFile) ? SpeechResult::Ok : SpeechResult::Failed;
}

// The sentences not yet heard are made again in the new voice; the one
// playing ends as it began.
void OpenJTalkEngine::speakRestWith(const VoiceSettings &settings)
{
    if (m_status != Synthesising && m_status != Speaking)
        return;
    m_speaking = settings;
    endSynthesis();
    bool remade = false;
    for (std::size_t i = m_next; i < m_parts.size(); ++i) {
        Part &part = m_parts[i];
        if (part.state == PartState::Played)
            continue;
        QFile::remove(part.wav);
        part.state = PartState::Waiting;
        remade = true;
    }
    if (remade)
        synthesise(m_next);
}

QString OpenJTalkEngine::wavFile(int utterance, std::size_t index) const
{
    return m_workDir.filePath(QStringLiteral("speech-%1-%2.wav").arg(utterance).arg(index));
}
