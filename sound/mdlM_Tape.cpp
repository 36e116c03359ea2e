/*
 * Holds the route's announcements and a current index counted from 1, with 0 meaning before the
 * first. A button press moves the index, has the host play a sound, lets the engine speak the
 * entry and then steps the fare data if the entry asks for it. CreateSpeech has to run before
 * LoadTape, which enables the group only when an engine was made. On Vista no engine is made and
 * neither the announcements nor the readings are read.
 */
#include "sound/mdlM_Tape.h"

#include <algorithm>

#include "platform/NameInFolder.h"
#include "settings/OptionValues.h"
#include "sound/ReadingsFile.h"
#include "sound/TapeFile.h"

namespace {

const QString kCaptionAvailable = QStringLiteral("音合使用可");
const QString kCaptionUnavailable = QStringLiteral("音合使用不可");
const QString kVoiceSettingsTitle = QStringLiteral("音声の調節");
const QString kVista = QStringLiteral("Windows Vista");

} // namespace

// The host and the options are kept by reference, so both must outlive this object.
mdlM_Tape::mdlM_Tape(TapeHost &host, const OptionValues &options, EngineFactory engineFactory)
    : m_host(host), m_options(options), m_engineFactory(std::move(engineFactory))
{
}

mdlM_Tape::~mdlM_Tape() = default;

bool mdlM_Tape::isVista() const
{
    return m_host.osName() == kVista;
}

void mdlM_Tape::CreateSpeech()
{
    if (!isVista() && m_engineFactory)
        m_engine = m_engineFactory();
    m_speechAvailable = m_engine != nullptr;
    m_host.setTapeGroupCaption(m_speechAvailable ? kCaptionAvailable : kCaptionUnavailable);
    m_host.setTapeGroupEnabled(m_speechAvailable);
}

QString mdlM_Tape::tapeFileName(const QString &folder, const QString &routeFileNumber)
{
    return folder + routeFileNumber + QStringLiteral("tp.csv");
}

void mdlM_Tape::LoadTape(const QString &folder, const QString &routeFileNumber)
{
    if (isVista())
        return;
    TapeFileResult read = TapeFile::read(NameInFolder::resolve(tapeFileName(folder, routeFileNumber)));
    // The old entries and index stay in place here; clearing m_tapeLoaded stops prepareAround from
    // preparing any of them.
    if (!read.replacesEntries()) {
        m_tapeLoaded = false;
        m_host.setTapeGroupEnabled(false);
        return;
    }
    m_entries = std::move(read.entries);
    // What was made ahead belongs to the entries just replaced.
    if (m_engine)
        m_engine->forgetPrepared();
    // An empty file fails before the index is touched; later failures
    // leave it counting the entries read.
    if (read.outcome != TapeFileOutcome::Empty)
        m_tapeIndex = read.entriesRead;
    m_tapeLoaded = read.outcome == TapeFileOutcome::Loaded;
    if (!m_tapeLoaded) {
        m_host.setTapeGroupEnabled(false);
        return;
    }
    if (m_speechAvailable) {
        m_host.setTapeGroupEnabled(true);
        m_host.setTapeButtonsEnabled(true);
    }
    // TapeNext counts up before it speaks, so 0 makes the first press speak entry 1.
    m_tapeIndex = 0;
    prepareAround(m_tapeIndex);
}

// The entry stays as written; only the engine hears the readings.
QString mdlM_Tape::spokenText(std::int32_t i) const
{
    return m_readings.spoken(TapeEntries(i).AnnounceText);
}

// What 送り and 戻し would speak from entry i, the next first: made ahead
// while the driver waits, they start with the press.
void mdlM_Tape::prepareAround(std::int32_t i)
{
    if (!m_engine || !m_speechAvailable || !m_tapeLoaded)
        return;
    // With three entries, entry 1 prepares only 2, entry 2 prepares 3 and then 1, and index 0
    // prepares only 1.
    for (const std::int32_t neighbour : {i + 1, i - 1})
        if (neighbour >= 1 && neighbour <= TapeCount())
            m_engine->prepare(spokenText(neighbour));
}

void mdlM_Tape::LoadReadings(const QString &folder)
{
    if (isVista())
        return;
    // Found whatever its case, like the announcement file beside it.
    m_readings = ReadingsFile::read(NameInFolder::resolve(ReadingsFile::fileName(folder))).table;
    // Made ahead with the old readings, the first entry is made again.
    if (m_engine)
        m_engine->forgetPrepared();
    prepareAround(m_tapeIndex);
}

TapeEntry mdlM_Tape::TapeEntries(std::int32_t i) const
{
    if (i < 1 || i > TapeCount())
        return {};
    return m_entries.at(i - 1);
}

QString mdlM_Tape::soundForFlag(std::int16_t flag) const
{
    static const Option kBySoundFlag[] = {Option::TapeSound1, Option::TapeSound2, Option::TapeSound3};
    if (flag < 1 || flag > 3)
        return {};
    // Flags count from 1 and the array from 0, so flag 3 takes TapeSound3; flag 0 has already
    // returned an empty name, which playBefore ignores.
    return m_options.text(kBySoundFlag[flag - 1]);
}

void mdlM_Tape::playBefore(const QString &file, const QString &channel)
{
    if (file.isEmpty())
        return;
    const auto waitFlag = static_cast<std::int16_t>(m_options.choice(Option::TapeSoundSync));
    m_host.playSound(file, channel, waitFlag, 0);
}

void mdlM_Tape::TapeNext()
{
    // At entry 5 of 5 the index becomes 6, is put back to 5, and nothing is played or spoken.
    if (++m_tapeIndex > TapeCount()) {
        m_tapeIndex = TapeCount();
        return;
    }
    // The fixed sound replaces the entry's own only when moving forward; TapeBack goes by the
    // sound flag whatever this option says.
    const QString sound = m_options.isChosen(Option::TapeSoundFixed) ? m_options.text(Option::TapeSound)
                                                                      : soundForFlag(SoundFlag(m_tapeIndex));
    playBefore(sound, QStringLiteral("S3"));
    SpeakEntry(m_tapeIndex);
}

void mdlM_Tape::setTapePlace(std::int32_t i)
{
    const std::int32_t place = std::clamp(i, 0, TapeCount());
    if (place == m_tapeIndex)
        return;
    m_tapeIndex = place;
    prepareAround(m_tapeIndex);
}

void mdlM_Tape::TapeBack()
{
    if (--m_tapeIndex < 1) {
        m_tapeIndex = 1;
        return;
    }
    playBefore(soundForFlag(SoundFlag(m_tapeIndex)), QStringLiteral("S2"));
    SpeakEntry(m_tapeIndex);
}

bool mdlM_Tape::SpeakEntry(std::int32_t i)
{
    // Speech still running is stopped first, and a failure of that stop ends the attempt before
    // the new text is handed over.
    if (!m_engine || m_engine->stop() != SpeechResult::Ok)
        return false;
    if (m_engine->speak(spokenText(i)) != SpeechResult::Ok)
        return false;
    std::int32_t status = 0;
    if (m_engine->status(status) != SpeechResult::Ok)
        return false;
    // A failed status still returns true when the engine can be stopped; only the preparing of the
    // neighbours is left out.
    if (status == SpeechFailedStatus)
        return m_engine->stop() == SpeechResult::Ok;
    prepareAround(i);
    return true;
}

void mdlM_Tape::StopSpeech()
{
    if (m_engine)
        m_engine->stop();
}

void mdlM_Tape::ShowVoiceSettings()
{
    if (!m_engine)
        return;
    // The dialog is handed the same reading lookup that spokenText uses, so a text passed through
    // it gets the readings announcements get.
    m_engine->settingsDialog(m_host.panelWindow(), kVoiceSettingsTitle,
                             [this](const QString &text) { return m_readings.spoken(text); });
    // A new voice lets go of what was made in the old one.
    prepareAround(m_tapeIndex);
}

void mdlM_Tape::ReleaseSpeech()
{
    // m_speechAvailable keeps its value after this, which is why the methods here test m_engine
    // itself before calling it.
    m_engine.reset();
}

void mdlM_Tape::cmdTapeNext_Click()
{
    TapeNext();
    if (StepFlag(m_tapeIndex) == 1)
        m_host.stepFareData(1);
}

void mdlM_Tape::cmdTapeBack_Click()
{
    TapeBack();
    if (StepFlag(m_tapeIndex) == 1)
        m_host.stepFareData(0);
}
