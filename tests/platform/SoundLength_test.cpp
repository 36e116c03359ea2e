/*
 * Builds small sound files byte by byte and checks how many seconds are worked out for MIDI, wave
 * and MPEG data. The helpers write numbers little-endian for RIFF and big-endian for MIDI, and
 * waveHeader and midiFile put them together into files. The results are optionals: an empty one
 * means no length could be given, which differs from a length of 0.
 */
#include "platform/SoundLength.h"

#include <QList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian<quint32>(v, b.data());
    return b;
}

// A wave header of 16-bit stereo at 44.1 kHz whose data chunk claims `claimed` bytes.
QByteArray waveHeader(quint32 claimed, quint32 bytesPerSecond = 176400)
{
    // These fields come to 16 bytes, the size written after "fmt ". 176400 bytes a second is 44100
    // samples of 4 bytes.
    const QByteArray fmt = le16(1) + le16(2) + le32(44100) + le32(bytesPerSecond) + le16(4) + le16(16);
    // 36 counts "WAVE" (4), the format chunk (24) and the data chunk's own header (8); the whole
    // header is 44 bytes, the figure the wave cases add to their file sizes.
    return "RIFF" + le32(36 + claimed) + "WAVE" + "fmt " + le32(16) + fmt + "data" + le32(claimed);
}

QByteArray midiFile(int format, quint16 division, const QList<QByteArray> &tracks)
{
    QByteArray out = "MThd" + be32(6);
    // The high bytes are written as zero, so format and track count must stay below 256. Wrapping
    // every second byte in a QByteArray makes + join bytes instead of adding two chars as numbers.
    out += char(0) + QByteArray(1, char(format)) + char(0) + QByteArray(1, char(tracks.size()));
    // A division with its top bit set means time code: in 0xE728 the high byte is -25, for 25
    // frames a second, and the low byte 0x28 is 40 ticks a frame.
    out += char(division >> 8) + QByteArray(1, char(division & 0xFF));
    for (const QByteArray &track : tracks)
        out += "MTrk" + be32(quint32(track.size())) + track;
    return out;
}

// The length is passed because the first byte is zero, where a plain C string would end.
const QByteArray EndOfTrack("\x00\xFF\x2F\x00", 4);

// One note whose note-off comes 0x0FFFFFFF ticks later: 37 bytes, days of sound.
QByteArray noteLastingDays()
{
    // Delta times hold 7 bits a byte, so FF FF FF 7F is 0x0FFFFFFF. Without a tempo event a
    // quarter lasts 0.5 s, which makes 268435455 / 240, about 1118481 seconds.
    return midiFile(0, 120, {QByteArray("\x00\x90\x3C\x40" "\xFF\xFF\xFF\x7F" "\x80\x3C\x00", 11) + EndOfTrack});
}

// 96 ticks at 0.5 s a quarter, then 192 at 0.25 s: one second in all.
QByteArray withATempoChange()
{
    // 07 A1 20 is 500000 microseconds a quarter and 03 D0 90 is 250000, set 0x60 = 96 ticks later.
    // The note sits in the other track and ends at 82 20 = 2 * 128 + 32 = 288 ticks, so a tempo
    // has to count for both tracks.
    const QByteArray tempi = QByteArray("\x00\xFF\x51\x03\x07\xA1\x20" "\x60\xFF\x51\x03\x03\xD0\x90", 14) + EndOfTrack;
    const QByteArray notes = QByteArray("\x00\x90\x3C\x40" "\x82\x20\x80\x3C\x00", 9) + EndOfTrack;
    return midiFile(1, 96, {tempi, notes});
}

TEST(SoundLength, AMidiFileLastsToTheEndOfItsLongestTrack)
{
    const QByteArray tempo = withATempoChange();
    const QByteArray rmid = "RIFF" + le32(quint32(12 + tempo.size())) + "RMID" + "data" + le32(quint32(tempo.size())) + tempo;
    // Running status: the second and third notes carry no status byte.
    const QByteArray running = midiFile(0, 96, {QByteArray("\x00\x90\x3C\x40" "\x60\x3E\x40" "\x60\x3C\x00", 10) + EndOfTrack});
    // 25 frames a second of 40 ticks: 1000 ticks a second, 2000 ticks.
    const QByteArray timeCode = midiFile(0, 0xE728, {QByteArray("\x00\x90\x3C\x40" "\x8F\x50\x80\x3C\x00", 9) + EndOfTrack});
    QByteArray cut = noteLastingDays();
    // The cut also takes the last byte of the delta time. The track still claims 15 bytes but
    // holds 7, and the note-on at tick 0 is its last whole event, hence 0 seconds.
    cut.chop(8); // the note-off and the end are gone
    const struct { const char *name; QByteArray bytes; double seconds; } cases[] = {
        {"one note lasting days", noteLastingDays(), 0x0FFFFFFF * 0.5 / 120},
        {"tempo change in the first track", tempo, 1.0},
        {"in a RIFF wrapper", rmid, 1.0},
        {"running status", running, 1.0},
        {"time code ticks", timeCode, 2.0},
        {"cut in its first event", cut, 0.0},
    };
    for (const auto &c : cases) {
        const std::optional<double> seconds = SoundLength::midiSeconds(c.bytes);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(seconds) << c.name;
        // The tolerance grows with the length: one part in a million for the note lasting days,
        // 1e-6 s for the short files.
        EXPECT_NEAR(*seconds, c.seconds, 1e-6 * std::max(1.0, c.seconds)) << c.name;
    }
    EXPECT_FALSE(SoundLength::midiSeconds(midiFile(0, 0, {EndOfTrack}))) << "no ticks a quarter";
    EXPECT_FALSE(SoundLength::midiSeconds("MThd"));
    EXPECT_FALSE(SoundLength::midiSeconds("not midi at all"));
}

TEST(SoundLength, AWaveLastsForTheDataItHolds)
{
    const QByteArray second = waveHeader(176400);
    // The file size is passed apart from the head, so a 2 GB file needs no 2 GB of bytes. The
    // smaller of the claimed size and what follows the 44 header bytes counts: 88200 / 176400 =
    // 0.5.
    const struct { const char *name; QByteArray head; qint64 fileSize; std::optional<double> seconds; } cases[] = {
        {"one second", second, second.size() + 176400, 1.0},
        {"claims more than the file holds", waveHeader(0x7FFFFFFF), 44 + 88200, 0.5},
        {"a 2 GB sparse file", waveHeader(0x7FFFFFF0), 44 + qint64(0x7FFFFFF0), std::nullopt},
        {"no bytes a second", waveHeader(100, 0), 144, std::nullopt},
        {"no format chunk", "RIFF" + le32(8) + "WAVE" + "data" + le32(0), 20, std::nullopt},
        {"no wave", QByteArray("RIFF\x04\0\0\0AVI ", 12), 12, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SoundLength::waveSeconds(c.head, c.fileSize), c.seconds) << c.name;
    EXPECT_GT(0x7FFFFFF0 / 176400.0, SoundLength::MaxSeconds) << "the sparse file is beyond the bound";
}

// MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz: 417 bytes, 1152 samples each.
TEST(SoundLength, AnMpegStreamLastsForItsFrames)
{
    // 144 * 128000 / 44100 is 417.96, cut to 417 as the padding bit is clear: 4 header bytes and
    // 413 more.
    const QByteArray frame = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, '\0');
    // The tag's size is four bytes of 7 bits and leaves out its own 10-byte header, so 0x10
    // announces the 16 bytes of x.
    const QByteArray tag = "ID3" + QByteArray("\x04\x00\x00\x00\x00\x00\x10", 7) + QByteArray(16, 'x');
    const struct { const char *name; QByteArray bytes; std::optional<double> seconds; } cases[] = {
        {"ten frames", frame.repeated(10), 10 * 1152 / 44100.0},
        {"after a tag and some junk", tag + "junk" + frame.repeated(3), 3 * 1152 / 44100.0},
        {"no frame", QByteArray(1000, '\xFF'), std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<double> seconds = SoundLength::mpegSeconds(c.bytes);
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.name;
        if (seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-9) << c.name;
        }
    }
}

} // namespace
