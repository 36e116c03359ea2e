#pragma once

#include "platform/SpeechEngine.h"
#include "sound/ReadingTable.h"
#include "sound/TapeEntry.h"
#include "sound/TapeHost.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class OptionValues;

// The announcement tape: the route's announcements, read from its
// announcement file at every reset, stepped through with 送り and 戻し and
// spoken by the speech engine, each with its sound before it and, where the
// entry says so, a step of the fare data with it. Nothing here is ever
// reported to the user; a failure disables the announcement group.
class mdlM_Tape
{
public:
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    static constexpr std::int32_t SpeechFailedStatus = -1;

    mdlM_Tape(TapeHost &host, const OptionValues &options, EngineFactory engineFactory = {});
    ~mdlM_Tape();

    mdlM_Tape(const mdlM_Tape &) = delete;
    mdlM_Tape &operator=(const mdlM_Tape &) = delete;

    // What CreateSpeech will create; nothing (no factory) means no engine.
    void setEngineFactory(EngineFactory engineFactory) { m_engineFactory = std::move(engineFactory); }

    // Once, at the end of the panel's load.
    void CreateSpeech();
    // The route's announcements: folder (ending in its separator unless
    // empty) + route file number + "tp.csv". Every reset, before its fare file.
    void LoadTape(const QString &folder, const QString &routeFileNumber);
    // The stop names' readings: "readings.csv" in the folder (ending in its
    // separator unless empty), read at every reset after the announcements.
    // A missing or unreadable file leaves no readings: names are then spoken
    // as written.
    void LoadReadings(const QString &folder);
    const ReadingTable &readings() const { return m_readings; }
    void TapeNext();
    void TapeBack();
    // Puts the tape at entry i (0 before the first) without a word or a
    // step, as the automatic run needs it to follow the board; clamped.
    void setTapePlace(std::int32_t i);
    // False when the engine failed a call: the speech part ends there. Once
    // it speaks, the entries after and before it are prepared in the engine.
    bool SpeakEntry(std::int32_t i);
    void StopSpeech();
    void ShowVoiceSettings();
    // At the end, after the sound channels are closed.
    void ReleaseSpeech();
    bool SpeechAvailable() const { return m_speechAvailable; }

    // The four buttons: the move, then the step check, which steps the fare
    // data the same way when the entry now current carries step flag 1, also
    // when the move was refused at an end of the list.
    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click() { StopSpeech(); }
    void cmdTapeSet_Click() { ShowVoiceSettings(); }

    std::int32_t TapeCount() const { return static_cast<std::int32_t>(m_entries.size()); }
    std::int32_t TapeIndex() const { return m_tapeIndex; }
    // Entry i (1 to TapeCount); an empty entry with flags 0 outside.
    TapeEntry TapeEntries(std::int32_t i) const;
    std::int16_t StepFlag(std::int32_t i) const { return TapeEntries(i).StepFlag; }
    std::int16_t SoundFlag(std::int32_t i) const { return TapeEntries(i).SoundFlag; }
    SpeechEngine *SpeechEngineObject() const { return m_engine.get(); }

    static QString tapeFileName(const QString &folder, const QString &routeFileNumber);

private:
    void playBefore(const QString &file, const QString &channel);
    QString soundForFlag(std::int16_t flag) const;
    bool isVista() const;
    // Entry i's text as the engine hears it.
    QString spokenText(std::int32_t i) const;
    void prepareAround(std::int32_t i);

    TapeHost &m_host;
    const OptionValues &m_options;
    EngineFactory m_engineFactory;
    std::unique_ptr<SpeechEngine> m_engine;
    bool m_speechAvailable = false;
    QList<TapeEntry> m_entries;
    std::int32_t m_tapeIndex = 0;
    bool m_tapeLoaded = false; // the last load read the whole file
    ReadingTable m_readings;
};
