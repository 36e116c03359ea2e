/*
 * Keeps a short queue of texts whose sentences are synthesised before they are wanted. A caller
 * adds a text, fetches work with nextJob(), reports each wave through made() and finally collects
 * the files with take(). Jobs name their entry by serial number, not by position, so a late report
 * about a dropped text simply finds nothing. Within an entry, the states and wave names run
 * parallel to the sentences.
 */
#include "platform/SpeechAhead.h"

#include <QFile>

#include <algorithm>

void SpeechAhead::add(const QString &text, const VoiceSettings &settings, const QStringList &sentences)
{
    // An entry without sentences would count as ready at once, since isReady() finds no sentence
    // that is not made.
    if (sentences.isEmpty() || m_capacity == 0)
        return;
    if (auto kept = find(text, settings); kept != m_entries.end()) {
        // Moved out before the erase, which ends the iterator. The entry keeps its serial and its
        // finished waves, so jobs under way still find it.
        Entry entry = std::move(*kept);
        m_entries.erase(kept);
        m_entries.push_back(std::move(entry));
        return;
    }
    const auto count = std::size_t(sentences.size());
    m_entries.push_back({++m_serial, text, settings, sentences, std::vector<Wave>(count, Wave::Waiting),
                         std::vector<QString>(count)});
    while (m_entries.size() > m_capacity) {
        removeFiles(m_entries.front());
        m_entries.pop_front();
    }
}

std::optional<SpeechAhead::Job> SpeechAhead::nextJob() const
{
    for (const Entry &entry : m_entries) {
        // The sentence is not marked as handed out: asking again before made() gives the same job.
        // A failed sentence is no longer waiting, so it is not tried again.
        const auto waiting = std::find(entry.state.begin(), entry.state.end(), Wave::Waiting);
        if (waiting == entry.state.end())
            continue;
        const auto index = std::size_t(waiting - entry.state.begin());
        return Job{entry.serial, index, entry.sentences.at(qsizetype(index)), entry.settings};
    }
    return std::nullopt;
}

bool SpeechAhead::made(const Job &job, const QString &wav)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&job](const Entry &e) { return e.serial == job.entry; });
    if (entry == m_entries.end() || job.sentence >= entry->state.size()) {
        // No entry owns this wave any more, so it is deleted here or it would be left behind.
        if (!wav.isEmpty())
            QFile::remove(wav);
        return false;
    }
    entry->state[job.sentence] = wav.isEmpty() ? Wave::Failed : Wave::Made;
    entry->wav[job.sentence] = wav;
    return true;
}

std::vector<QString> SpeechAhead::take(const QString &text, const VoiceSettings &settings)
{
    const auto entry = find(text, settings);
    if (entry == m_entries.end())
        return {};
    // Erasing an entry leaves its files on disk, so from here the caller must remove them.
    std::vector<QString> waves = std::move(entry->wav);
    m_entries.erase(entry);
    return waves;
}

bool SpeechAhead::isReady(const QString &text, const VoiceSettings &settings) const
{
    const auto entry = find(text, settings);
    return entry != m_entries.end()
           && std::all_of(entry->state.begin(), entry->state.end(), [](Wave w) { return w == Wave::Made; });
}

bool SpeechAhead::contains(int serial) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [serial](const Entry &e) { return e.serial == serial; });
}

void SpeechAhead::clear()
{
    for (const Entry &entry : m_entries)
        removeFiles(entry);
    m_entries.clear();
}

std::deque<SpeechAhead::Entry>::iterator SpeechAhead::find(const QString &text, const VoiceSettings &settings)
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry &e) { return e.text == text && e.settings == settings; });
}

std::deque<SpeechAhead::Entry>::const_iterator SpeechAhead::find(const QString &text,
                                                                const VoiceSettings &settings) const
{
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [&](const Entry &e) { return e.text == text && e.settings == settings; });
}

void SpeechAhead::removeFiles(const Entry &entry)
{
    for (const QString &wav : entry.wav)
        if (!wav.isEmpty())
            QFile::remove(wav);
}
