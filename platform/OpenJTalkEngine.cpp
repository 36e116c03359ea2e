#include "platform/OpenJTalkEngine.h"

#include "platform/AppInfo.h"
#include "platform/MediaLayer.h"
#include "platform/SpeechWave.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/resource.h>

namespace {

constexpr int StartWaitMs = 3000;
constexpr int KillWaitMs = 2000;
constexpr int FollowUpMs = 10;
// A wave header alone is 44 bytes; anything that short holds no speech.
constexpr qint64 MinWaveBytes = 45;

// Speech made ahead gives way to everything else on the machine.
constexpr int AheadNice = 19;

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

// A wave open_jtalk has written, kept when it holds speech. Each sentence
// starts with its first sound, not with the voice's lead-in; a wave that
// cannot be trimmed still plays as it is.
bool keepWave(const QString &wav, int exitCode, QProcess::ExitStatus exitStatus)
{
    const bool made = exitStatus == QProcess::NormalExit && exitCode == 0 && QFileInfo(wav).size() >= MinWaveBytes;
    if (made)
        SpeechWave::trimLeadingSilence(wav);
    else
        QFile::remove(wav);
    return made;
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
    m_aheadStart.setSingleShot(true);
    m_aheadStart.setInterval(0);
    connect(&m_aheadStart, &QTimer::timeout, this, &OpenJTalkEngine::makeAhead);
}

OpenJTalkEngine::~OpenJTalkEngine()
{
    stop();
    endAhead();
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
    // Sentences made ahead play as they are; the rest are made now, and the
    // one being made ahead is made again here rather than waited for.
    const std::vector<QString> ahead = m_ahead.take(text, settings);
    if (m_aheadJob && !m_ahead.contains(m_aheadJob->entry))
        endAhead();
    for (std::size_t i = 0; i < std::size_t(sentences.size()); ++i) {
        const bool made = i < ahead.size() && !ahead[i].isEmpty();
        m_parts.push_back({sentences.at(qsizetype(i)), made ? ahead[i] : wavFile(m_utterance, i),
                           made ? PartState::Ready : PartState::Waiting});
    }
    m_status = Synthesising;
    synthesise(0);
    advance();
}

std::unique_ptr<QProcess> OpenJTalkEngine::startJTalk(const QString &sentence, const VoiceSettings &settings,
                                                      const QString &wav, bool ahead)
{
    auto process = std::make_unique<QProcess>();
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    if (ahead)
        process->setChildProcessModifier([] { setpriority(PRIO_PROCESS, 0, AheadNice); });
    process->start(m_install.program, arguments(settings, wav));
    if (!process->waitForStarted(StartWaitMs))
        return nullptr;
    process->write(sentence.toUtf8());
    process->write("\n");
    process->closeWriteChannel();
    return process;
}

// One sentence at a time: a sentence synthesised alongside the first would
// take from the first one's processor time and delay the start.
void OpenJTalkEngine::synthesise(std::size_t index)
{
    while (index < m_parts.size() && m_parts[index].state != PartState::Waiting)
        ++index;
    if (index >= m_parts.size()) {
        // The whole text is made: the machine is free for what comes next.
        m_aheadStart.start();
        return;
    }
    Part &part = m_parts[index];
    part.state = PartState::Synthesising;
    m_process = startJTalk(part.text, m_speaking, part.wav, false);
    if (!m_process) {
        part.state = PartState::Failed;
        synthesise(index + 1);
        return;
    }
    connect(m_process.get(), &QProcess::finished, this,
            [this, utterance = m_utterance, index](int code, QProcess::ExitStatus exitStatus) {
                synthesised(utterance, index, code, exitStatus);
            });
}

void OpenJTalkEngine::synthesised(int utterance, std::size_t index, int exitCode, QProcess::ExitStatus exitStatus)
{
    if (utterance != m_utterance || index >= m_parts.size())
        return;
    // Deleting the process inside its own signal is not allowed; later is.
    m_process.release()->deleteLater();
    Part &part = m_parts[index];
    part.state = keepWave(part.wav, exitCode, exitStatus) ? PartState::Ready : PartState::Failed;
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
    for (const Part &part : m_parts)
        QFile::remove(part.wav);
    // A text none of whose sentences could be spoken failed.
    m_status = m_status == Synthesising ? Failed : Idle;
}

bool OpenJTalkEngine::playPart(std::size_t index)
{
    Part &part = m_parts[index];
    m_media.close(alias());
    // The file stays until the speech ends or stops: the media layer may
    // decode it on a thread of its own after the open has returned.
    const bool opened = m_media.open(part.wav, MediaKind::WaveAudio, alias()) == MediaResult::Ok;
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
    m_aheadStart.start();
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
    // Made in the old voice, they would never be asked for again.
    forgetPrepared();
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

void OpenJTalkEngine::prepare(const QString &text)
{
    m_ahead.add(text, m_settings, sentencesOf(text));
    if (m_aheadJob && !m_ahead.contains(m_aheadJob->entry))
        endAhead();
    m_aheadStart.start();
}

void OpenJTalkEngine::forgetPrepared()
{
    endAhead();
    m_ahead.clear();
}

// The next sentence to make ahead, while nothing else is made.
void OpenJTalkEngine::makeAhead()
{
    if (m_process || m_aheadProcess)
        return;
    m_aheadJob = m_ahead.nextJob();
    if (!m_aheadJob)
        return;
    m_aheadWav = m_workDir.filePath(QStringLiteral("ahead-%1.wav").arg(++m_aheadFiles));
    m_aheadProcess = startJTalk(m_aheadJob->text, m_aheadJob->settings, m_aheadWav, true);
    if (!m_aheadProcess) {
        m_ahead.made(*m_aheadJob, QString());
        m_aheadJob.reset();
        m_aheadStart.start();
        return;
    }
    connect(m_aheadProcess.get(), &QProcess::finished, this, &OpenJTalkEngine::madeAhead);
}

void OpenJTalkEngine::madeAhead(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_aheadProcess.release()->deleteLater();
    const SpeechAhead::Job job = *m_aheadJob;
    m_aheadJob.reset();
    m_ahead.made(job, keepWave(m_aheadWav, exitCode, exitStatus) ? m_aheadWav : QString());
    m_aheadStart.start();
}

void OpenJTalkEngine::endAhead()
{
    m_aheadJob.reset();
    if (!m_aheadProcess)
        return;
    m_aheadProcess->disconnect(this);
    if (m_aheadProcess->state() != QProcess::NotRunning) {
        m_aheadProcess->kill();
        m_aheadProcess->waitForFinished(KillWaitMs);
    }
    m_aheadProcess.reset();
    QFile::remove(m_aheadWav);
}

QString OpenJTalkEngine::wavFile(int utterance, std::size_t index) const
{
    return m_workDir.filePath(QStringLiteral("speech-%1-%2.wav").arg(utterance).arg(index));
}
