#pragma once

#include "platform/VoiceSettings.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

// The waves of a few texts made before they are asked for, so that a text
// the driver is likely to announce next starts playing at once. Each text is
// kept with the voice settings it was made in and its sentences, each
// sentence's wave made on its own (in order) and kept as a file, which this
// owns until it is taken or dropped. It only keeps the books: the engine runs
// the synthesis and reports back.
class SpeechAhead
{
public:
    // The next and the previous announcement, and room for one more.
    static constexpr std::size_t DefaultCapacity = 4;

    // One sentence to make: where the engine reports its wave.
    struct Job
    {
        int entry = 0;          // the text's serial number
        std::size_t sentence = 0;
        QString text;           // the sentence
        VoiceSettings settings;
    };

    explicit SpeechAhead(std::size_t capacity = DefaultCapacity) : m_capacity(capacity) {}
    ~SpeechAhead() { clear(); }

    SpeechAhead(const SpeechAhead &) = delete;
    SpeechAhead &operator=(const SpeechAhead &) = delete;

    // Keeps the text (split into these sentences) to be made in these
    // settings; a text already kept becomes the newest again. Past the
    // capacity the oldest texts are dropped with their waves.
    void add(const QString &text, const VoiceSettings &settings, const QStringList &sentences);
    // The oldest text's next sentence without a wave; none when all are made.
    std::optional<Job> nextJob() const;
    // The job's wave is in the file, or (empty) could not be made. False
    // when the text was dropped meanwhile: the file is removed.
    bool made(const Job &job, const QString &wav);

    // The text's waves, one per sentence (empty where none was made yet),
    // handed over with their files; the text is no longer kept. Nothing when
    // it is not kept in these settings.
    std::vector<QString> take(const QString &text, const VoiceSettings &settings);
    // Every sentence of the text has its wave.
    bool isReady(const QString &text, const VoiceSettings &settings) const;
    bool contains(int entry) const;
    std::size_t size() const { return m_entries.size(); }
    std::size_t capacity() const { return m_capacity; }
    // Drops every text and removes its files.
    void clear();

private:
    enum class Wave { Waiting, Made, Failed };
    struct Entry
    {
        int serial = 0;
        QString text;
        VoiceSettings settings;
        QStringList sentences;
        std::vector<Wave> state;
        std::vector<QString> wav;
    };

    std::deque<Entry>::iterator find(const QString &text, const VoiceSettings &settings);
    std::deque<Entry>::const_iterator find(const QString &text, const VoiceSettings &settings) const;
    static void removeFiles(const Entry &entry);

    std::size_t m_capacity;
    std::deque<Entry> m_entries; // oldest first
    int m_serial = 0;
};
