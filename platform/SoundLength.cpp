/*
 * Works out how long a sound plays from its bytes, without decoding it. ofFile picks the reader by
 * kind: a wave needs only its head and the file's size, while MIDI and MPEG files are read whole
 * up to their caps. waveSeconds divides data bytes by the byte rate, midiSeconds walks the tracks
 * for the longest tick and turns it into seconds, and mpegSeconds adds up frame headers. An empty
 * result means the length is unknown, which withinBound treats as a refusal.
 */
#include "platform/SoundLength.h"

#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The four readers here check no bounds: the caller must know that the bytes at `at` lie inside
// the array. RIFF fields are little-endian, MIDI fields big-endian.
quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 be32(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}

quint16 be16(const QByteArray &b, qsizetype at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}

// The body of the first chunk `id` of a RIFF file of `form`, cut to the bytes
// there are; empty when there is none.
struct Chunk
{
    qsizetype at = -1; // where the body starts
    // The data chunk's size can exceed the bytes present, so waveSeconds and midiSeconds cut it
    // before they measure with it.
    qint64 size = 0;   // as the chunk header says
};

Chunk riffChunk(const QByteArray &bytes, const char *id)
{
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const qint64 size = u32(bytes, at + 4);
        if (bytes.mid(at, 4) == id)
            return {at + 8, size};
        // A body of odd size is followed by a pad byte: a 5-byte body in the chunk at 12 puts the
        // next header at 26.
        at += 8 + size + (size & 1);
    }
    return {};
}

// A MIDI file's reading position, never past its end.
class MidiCursor
{
public:
    // Keeps a reference, so the array must outlive the cursor, and `end` must not pass the array's
    // size, as reads are checked against `end` alone.
    MidiCursor(const QByteArray &bytes, qsizetype at, qsizetype end) : m_bytes(bytes), m_at(at), m_end(end) {}

    bool atEnd() const { return m_at >= m_end; }
    int byte() { return atEnd() ? -1 : static_cast<unsigned char>(m_bytes[m_at++]); }
    int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(m_bytes[m_at]); }
    void skip(qint64 count) { m_at = qsizetype(std::min<qint64>(m_end, m_at + std::max<qint64>(count, 0))); }
    // A variable-length quantity of at most four bytes; -1 when broken.
    qint64 quantity()
    {
        // Seven bits a byte, with the high bit set on all but the last: 0x81 0x48 gives (1 << 7) |
        // 72 = 200.
        qint64 value = 0;
        for (int i = 0; i < 4; ++i) {
            const int b = byte();
            if (b < 0)
                return -1;
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        return -1;
    }
    qsizetype position() const { return m_at; }

private:
    const QByteArray &m_bytes;
    qsizetype m_at;
    qsizetype m_end;
};

// Walks one track; its end tick, and every tempo change into `tempi`.
qint64 walkTrack(MidiCursor &in, std::map<qint64, quint32> &tempi)
{
    // A broken or cut-off event ends the walk with the tick reached so far, not with an error.
    qint64 tick = 0;
    int running = -1;
    while (!in.atEnd()) {
        const qint64 delta = in.quantity();
        if (delta < 0)
            break;
        tick += delta;
        // Only peeked at: under running status this byte is already the event's first data byte
        // and must be left for the skip below. After 90 3C 40, the bytes 00 3C 00 are a delta of 0
        // and another event of status 90.
        int status = in.peek();
        if (status < 0)
            break;
        if (status & 0x80)
            in.byte();
        else if (running >= 0)
            status = running;
        else
            break;
        if (status == 0xFF) {
            const int type = in.byte();
            const qint64 length = in.quantity();
            if (type < 0 || length < 0)
                break;
            const qsizetype at = in.position();
            if (type == 0x51 && length >= 3) {
                quint32 tempo = 0;
                for (int i = 0; i < 3; ++i)
                    tempo = (tempo << 8) | quint32(std::max(in.byte(), 0));
                // The tracks share this map, so a tempo set in one times the others too; at an
                // equal tick the last one read wins.
                tempi[tick] = tempo;
                in.skip(length - (in.position() - at));
            } else {
                in.skip(length);
            }
            if (type == 0x2F)
                return tick;
            // Running status does not outlive a meta or system exclusive event: the next event
            // must bring its own status byte or the walk ends.
            running = -1;
        } else if (status == 0xF0 || status == 0xF7) {
            const qint64 length = in.quantity();
            if (length < 0)
                break;
            in.skip(length);
            running = -1;
        } else if (status >= 0xF0) {
            break; // no other system message belongs in a file
        } else {
            const int kind = status & 0xF0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            in.skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2);
            running = status;
        }
    }
    return tick;
}

// Seconds from tick 0 to `end` through the tempo changes (500000 µs a
// quarter note until the first).
double secondsTo(qint64 end, const std::map<qint64, quint32> &tempi, int ticksPerQuarter)
{
    // The map is ordered by tick, so each stretch is timed at the tempo in force before the next
    // change. With 480 ticks a quarter, an end at 960 and a change to 250000 at 480, that is 0.5 +
    // 0.25 = 0.75 s.
    double seconds = 0;
    qint64 at = 0;
    double tempo = 500000;
    for (const auto &[tick, value] : tempi) {
        if (tick >= end)
            break;
        seconds += double(tick - at) * tempo / (1e6 * ticksPerQuarter);
        at = tick;
        tempo = value;
    }
    return seconds + double(end - at) * tempo / (1e6 * ticksPerQuarter);
}

// An MPEG audio frame header at `at`: its seconds, or 0 when none is there.
double mpegFrameSeconds(const unsigned char *h)
{
    // Three bytes are read, which the caller must have checked for. FF FB 90 is MPEG 1 layer III
    // at 44100 Hz: 1152 / 44100, about 0.026 s.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (h[1] >> 3) & 0x03; // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 0x03;   // 1: III, 2: II, 3: I
    const int bitrate = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 0x03;
    if (version == 1 || layer == 0 || bitrate == 0x0F || rateIndex == 3)
        return 0;
    static const int rates[] = {44100, 48000, 32000};
    // The table holds the MPEG 1 rates; version 2 halves them and 2.5 quarters them, so 44100
    // becomes 22050 or 11025.
    const int rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int samples = layer == 3 ? 384 : (layer == 2 || version == 3) ? 1152 : 576;
    return double(samples) / rate;
}

} // namespace

namespace SoundLength {

std::optional<double> waveSeconds(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    const Chunk format = riffChunk(head, "fmt ");
    const Chunk data = riffChunk(head, "data");
    // The format's 16 bytes must lie within the head, but of the data chunk only the header must,
    // as its body is measured by size alone.
    if (format.at < 0 || format.size < 16 || format.at + 16 > head.size() || data.at < 0)
        return std::nullopt;
    const quint32 bytesPerSecond = u32(head, format.at + 8);
    if (bytesPerSecond == 0 || u16(head, format.at + 2) == 0)
        return std::nullopt;
    // Cuts a data size larger than the file: at 176400 bytes a second, a claim of 352800 bytes
    // with 176400 present gives 1 s, not 2.
    const qint64 there = std::max<qint64>(0, fileSize - data.at);
    const qint64 bytes = std::min(data.size, there);
    if (bytes > MaxWaveDataBytes)
        return std::nullopt;
    return double(bytes) / bytesPerSecond;
}

std::optional<double> midiSeconds(const QByteArray &bytes)
{
    qsizetype start = 0;
    qsizetype end = bytes.size();
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "RMID") {
        const Chunk data = riffChunk(bytes, "data");
        if (data.at < 0)
            return std::nullopt;
        start = data.at;
        end = qsizetype(std::min<qint64>(end, data.at + data.size));
    }
    if (end - start < 14 || bytes.mid(start, 4) != "MThd")
        return std::nullopt;
    // The first track is found through this size, so a header longer than the usual six bytes is
    // stepped over.
    const qint64 headerSize = be32(bytes, start + 4);
    const int division = be16(bytes, start + 12);
    double ticksPerSecond = 0; // for time codes; else by tempo
    int ticksPerQuarter = division;
    if (division & 0x8000) {
        // The high byte is a negative frame rate and the low byte the ticks a frame: 0xE728 is 25
        // frames of 40 ticks, or 1000 ticks a second. Tempo changes then play no part.
        const int framesPerSecond = -static_cast<qint8>(division >> 8);
        ticksPerSecond = (framesPerSecond == 29 ? 29.97 : framesPerSecond) * (division & 0xFF);
        if (ticksPerSecond <= 0)
            return std::nullopt;
    } else if (ticksPerQuarter == 0) {
        return std::nullopt;
    }
    std::map<qint64, quint32> tempi;
    qint64 longest = 0;
    for (qint64 at = start + 8 + headerSize; at + 8 <= end;) {
        const qint64 size = be32(bytes, qsizetype(at + 4));
        const qint64 body = at + 8;
        if (bytes.mid(qsizetype(at), 4) == "MTrk") {
            MidiCursor in(bytes, qsizetype(body), qsizetype(std::min<qint64>(end, body + size)));
            longest = std::max(longest, walkTrack(in, tempi));
        }
        // Chunks of other types are passed over, and unlike RIFF there is no pad byte.
        at = body + size;
    }
    const double seconds = ticksPerSecond > 0 ? double(longest) / ticksPerSecond
                                              : secondsTo(longest, tempi, ticksPerQuarter);
    return std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt;
}

std::optional<double> mpegSeconds(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    double seconds = 0;
    bool found = false;
    // Moves on by one byte, not by a frame's length, so audio data that resembles a header adds to
    // the sum and the result can exceed the real playing time.
    for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
        if (data[at] != 0xFF)
            continue;
        const double frame = mpegFrameSeconds(data + at);
        seconds += frame;
        found = found || frame > 0;
    }
    return found ? std::optional<double>(seconds) : std::nullopt;
}

std::optional<double> ofFile(const QString &fileName, MediaKind kind)
{
    switch (kind) {
    case MediaKind::WaveAudio:
        return waveSeconds(RegularFile::readHead(fileName, WaveHeadBytes), QFileInfo(fileName).size());
    case MediaKind::Sequencer: {
        const RegularFile::WholeFile file = RegularFile::readWhole(fileName, MaxMidiBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read)
            return std::nullopt;
        return midiSeconds(file.bytes);
    }
    case MediaKind::MpegVideo: {
        const RegularFile::WholeFile file = RegularFile::readWhole(fileName, MaxMpegBytes);
        if (file.outcome != RegularFile::WholeFile::Outcome::Read)
            return std::nullopt;
        return mpegSeconds(file.bytes);
    }
    }
    return std::nullopt;
}

bool withinBound(const QString &fileName, MediaKind kind)
{
    const std::optional<double> seconds = ofFile(fileName, kind);
    // Exactly MaxSeconds still passes.
    return seconds && *seconds <= MaxSeconds;
}

} // namespace SoundLength
