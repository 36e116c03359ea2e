#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

struct Mix_Chunk;

// MIDI files rendered once into ready-to-play chunks. Rendering one means
// reading the whole SoundFont again (a fifth of a second or more), far too late
// for a key click, so each file is rendered the first time it is opened and
// kept; a file that changes on disk is rendered again. Chunks rather than
// SDL2_mixer's single music stream, so that MIDI sounds in different channels
// play at the same time like any other sound. Bounded by a count and by the
// bytes the chunks take, so that many long files cannot fill the memory.
// Safe to use from more than one thread.
class MidiChunkCache
{
public:
    static constexpr int Capacity = 16;
    static constexpr qint64 BudgetBytes = 32 * 1024 * 1024;

    // Null when the file is not a Standard MIDI File or cannot be rendered.
    // Needs the audio device open.
    std::shared_ptr<Mix_Chunk> load(const QString &fileName);

    void clear();
    // How many files were rendered (rather than found in the cache).
    int renderCount() const;
    // What the kept chunks take.
    qint64 keptBytes() const;

private:
    static std::shared_ptr<Mix_Chunk> render(const QString &fileName);
    // With m_mutex held.
    void insert(const QString &key, std::shared_ptr<Mix_Chunk> chunk);
    void removeOldest();

    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<Mix_Chunk>> m_chunks;
    QStringList m_insertionOrder;
    qint64 m_keptBytes = 0;
    int m_renderCount = 0;
};
