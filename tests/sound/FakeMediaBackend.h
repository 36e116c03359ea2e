#pragma once

#include "tests/FakeClock.h"

#include "platform/MediaBackend.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Sounds that exist only as a length: a file opens when it was registered with
// addSound, and plays until the fake clock has passed its length.
class FakeMediaBackend : public MediaBackend
{
public:
    explicit FakeMediaBackend(const FakeClock &clock) : m_clock(clock) {}

    void addSound(const QString &fileName, std::int64_t lengthMs) { m_sounds.insert(fileName, lengthMs); }

    bool open(const QString &alias, const QString &fileName, MediaKind kind) override
    {
        openedFiles.append(fileName);
        if (m_slots.contains(alias))
            ++opensOverOpenAlias;
        if (!m_sounds.contains(fileName))
            return false;
        m_slots.insert(alias, {fileName, kind, m_sounds.value(fileName), -1});
        return true;
    }
    void play(const QString &alias) override { m_slots[alias].startedAtMs = m_clock.nowMs; }
    bool isPlaying(const QString &alias) const override
    {
        const auto found = m_slots.constFind(alias);
        if (found == m_slots.constEnd() || found->startedAtMs < 0)
            return false;
        return neverEnds || m_clock.nowMs < found->startedAtMs + found->lengthMs;
    }
    std::int64_t lengthMs(const QString &alias) const override { return m_slots.value(alias).lengthMs; }
    void stop(const QString &alias) override
    {
        if (m_slots.contains(alias))
            m_slots[alias].startedAtMs = -1;
    }
    void close(const QString &alias) override { m_slots.remove(alias); }

    bool isOpen(const QString &alias) const { return m_slots.contains(alias); }
    QString fileIn(const QString &alias) const { return m_slots.value(alias).fileName; }
    MediaKind kindIn(const QString &alias) const { return m_slots.value(alias).kind; }

    // Every file name that reached open, exactly as it came.
    QStringList openedFiles;
    int opensOverOpenAlias = 0;
    // Stands for an audio device that stalls: nothing ever finishes.
    bool neverEnds = false;

private:
    struct Slot
    {
        QString fileName;
        MediaKind kind = MediaKind::WaveAudio;
        std::int64_t lengthMs = 0;
        std::int64_t startedAtMs = -1;
    };

    const FakeClock &m_clock;
    QHash<QString, std::int64_t> m_sounds;
    QHash<QString, Slot> m_slots;
};
