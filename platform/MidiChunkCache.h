#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct Mix_Chunk;

// MIDI files rendered once into ready-to-play chunks. Rendering one means
// reading the whole SoundFont again (a fifth of a second or more), far too late
// for a key click, so each file is rendered the first time it is opened and
// kept; a file that changes on disk is rendered again. Chunks rather than
// SDL2_mixer's single music stream, so that MIDI sounds in different channels
// play at the same time like any other sound.
class MidiChunkCache
{
public:
    static constexpr int Capacity = 16;

    // Null when the file is not a Standard MIDI File or cannot be rendered.
    // Needs the audio device open.
    std::shared_ptr<Mix_Chunk> load(const QString &fileName);

    void clear();
    // How many files were rendered (rather than found in the cache).
    int renderCount() const { return m_renderCount; }

private:
    static std::shared_ptr<Mix_Chunk> render(const QString &fileName);
    void insert(const QString &key, std::shared_ptr<Mix_Chunk> chunk);

    QHash<QString, std::shared_ptr<Mix_Chunk>> m_chunks;
    QStringList m_insertionOrder;
    int m_renderCount = 0;
};
