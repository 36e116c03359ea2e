/*
 * Turns a MIDI file into a playable chunk and keeps the result. A lookup that misses goes on to
 * the signature check, the rendering through SDL2_mixer, the levelling of the samples and the
 * storing of the chunk. One mutex guards the map, the insertion order and both counters, but it is
 * free during a render, so a slow file does not hold up other lookups. Callers share ownership, so
 * an evicted chunk lives on until its last user lets go.
 */
#include "platform/MidiChunkCache.h"

#include "platform/MidiRenderLevel.h"
#include "platform/SdlMixerApi.h"
#include "platform/SoundSignature.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

QString cacheKey(const QFileInfo &info)
{
    // A new size or modification time gives a new key, so an edited file misses; its old entry
    // stays until it is evicted or cleared.
    return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
           + QString::number(info.lastModified().toMSecsSinceEpoch());
}

bool isSigned16(Uint16 format)
{
    const bool nativeOrder = bool(SDL_AUDIO_ISBIGENDIAN(format)) == (SDL_BYTEORDER == SDL_BIG_ENDIAN);
    return SDL_AUDIO_BITSIZE(format) == 16 && SDL_AUDIO_ISSIGNED(format) && !SDL_AUDIO_ISFLOAT(format) && nativeOrder;
}

} // namespace

std::shared_ptr<Mix_Chunk> MidiChunkCache::load(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString key = cacheKey(info);
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_chunks.constFind(key); found != m_chunks.constEnd())
            return found.value();
    }
    if (!SoundSignature::fileMatches(fileName, MediaKind::Sequencer))
        return nullptr;
    auto chunk = render(fileName);
    // Two threads that miss together both render: insert() keeps the first chunk, and the second
    // caller still gets its own.
    const std::lock_guard lock(m_mutex);
    ++m_renderCount;
    if (chunk)
        insert(key, chunk);
    return chunk;
}

void MidiChunkCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_chunks.clear();
    m_insertionOrder.clear();
    m_keptBytes = 0;
}

int MidiChunkCache::renderCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_renderCount;
}

qint64 MidiChunkCache::keptBytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_keptBytes;
}

std::shared_ptr<Mix_Chunk> MidiChunkCache::render(const QString &fileName)
{
    const SdlMixerApi &sdl = *SdlMixerApi::get(); // loaded with the device
    Mix_Chunk *raw = sdl.loadFile(QFile::encodeName(fileName).constData());
    if (!raw)
        return nullptr;
    std::shared_ptr<Mix_Chunk> chunk(raw, sdl.Mix_FreeChunk);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (sdl.Mix_QuerySpec(&frequency, &format, &channels) && isSigned16(format)) {
        auto *samples = reinterpret_cast<std::int16_t *>(chunk->abuf);
        const std::size_t kept = MidiRenderLevel::level(samples, chunk->alen / 2, channels);
        // The length is in bytes, two to a sample. It is final before the chunk is cached, since
        // eviction subtracts the same length that insertion added.
        chunk->alen = Uint32(kept * 2);
    }
    return chunk;
}

void MidiChunkCache::insert(const QString &key, std::shared_ptr<Mix_Chunk> chunk)
{
    const qint64 bytes = chunk->alen;
    if (bytes > BudgetBytes || m_chunks.contains(key))
        return;
    // The longest kept goes first; a lookup does not renew an entry. The size check above makes
    // this end: with nothing kept, the new chunk fits.
    while (m_insertionOrder.size() >= Capacity || m_keptBytes + bytes > BudgetBytes)
        removeOldest();
    m_chunks.insert(key, std::move(chunk));
    m_insertionOrder.append(key);
    m_keptBytes += bytes;
}

void MidiChunkCache::removeOldest()
{
    const auto oldest = m_chunks.constFind(m_insertionOrder.takeFirst());
    m_keptBytes -= oldest.value()->alen;
    m_chunks.erase(oldest);
}
