/*
 * Checks the trimming of silence from the start of a wave file, done in place on the disk. The
 * tests build a wave from samples, write it, trim it and compare the whole file with the bytes
 * expected, so the sizes in the headers are checked along with the sound. trimLeadingSilence
 * answers yes or no, while trim also tells a rewritten file from one that needed no change.
 */
#include "platform/SpeechWave.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr int Rate = 1000; // 1 sample a millisecond keeps the arithmetic plain

QByteArray le32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray le16(std::uint16_t v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
}

// A mono wave of 16-bit samples, with an extra chunk before the data as
// some writers put there.
QByteArray wave(const QList<qint16> &samples, std::uint16_t bits = 16)
{
    // bits changes just this header field; the samples are 16-bit whatever it says, which is
    // enough for the case that declares 8.
    QByteArray fmt = le16(1) + le16(1) + le32(Rate) + le32(Rate * 2) + le16(2) + le16(bits);
    QByteArray data;
    for (qint16 s : samples)
        data += le16(std::uint16_t(s));
    // The LIST chunk takes 12 bytes, so the samples start at byte 56 and not at the usual 44; code
    // that did not walk the chunks would fail here.
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(16) + fmt + QByteArray("LIST") + le32(4) + "INFO" +
                      QByteArray("data") + le32(std::uint32_t(data.size())) + data;
    return "RIFF" + le32(std::uint32_t(body.size())) + body;
}

QList<qint16> silenceThenSound(int silentMs, int soundMs)
{
    // Silence is a faint level of 40 rather than 0, so it has to be told by loudness. Round
    // brackets matter: braces would make a list of the two numbers.
    QList<qint16> samples(silentMs, 40);
    for (int i = 0; i < soundMs; ++i)
        samples << qint16(i % 2 ? 8000 : -8000);
    return samples;
}

class SpeechWaveTest : public testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        // All cases in a test reuse this one path, and the local QFile closes on return, so the
        // bytes are on the disk before the trim opens the file.
        const QString path = dir.filePath(QStringLiteral("w.wav"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir dir;
};

TEST_F(SpeechWaveTest, DropsTheLeadInButKeepsALittleBeforeTheSound)
{
    const QString path = write(wave(silenceThenSound(300, 50)));
    ASSERT_TRUE(SpeechWave::trimLeadingSilence(path));
    // Of the 300 ms of silence LeadMs remain, and the 50 ms of sound are kept in full; the LIST
    // chunk survives as well.
    EXPECT_EQ(read(path), wave(silenceThenSound(SpeechWave::LeadMs, 50)));
}

TEST_F(SpeechWaveTest, AWaveStartingWithSoundStaysAsItIs)
{
    // 5 ms of silence is within what may stay. The answer is still true: it says that the wave
    // starts promptly, not that it was changed.
    const QByteArray bytes = wave(silenceThenSound(5, 50));
    const QString path = write(bytes);
    EXPECT_TRUE(SpeechWave::trimLeadingSilence(path));
    EXPECT_EQ(read(path), bytes);
}

TEST_F(SpeechWaveTest, WhatItCannotTrimIsLeftAlone)
{
    QByteArray cutShort = wave(silenceThenSound(300, 50));
    // 350 samples make 700 bytes of data; 500 are left while the chunk still claims 700.
    cutShort.chop(200); // the data chunk claims more than there is
    // An all-silent wave belongs here too: with no sound to find, the file is kept whole instead
    // of being emptied.
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"all silence", wave(QList<qint16>(500, 40))},
        {"8-bit samples", wave(silenceThenSound(300, 50), 8)},
        {"no wave at all", QByteArray("RIFF\x04\0\0\0WAVX", 12)},
        {"empty", QByteArray()},
        {"data cut short", cutShort},
    };
    for (const auto &c : cases) {
        const QString path = write(c.bytes);
        EXPECT_FALSE(SpeechWave::trimLeadingSilence(path)) << c.name;
        EXPECT_EQ(read(path), c.bytes) << c.name;
    }
    EXPECT_FALSE(SpeechWave::trimLeadingSilence(dir.filePath(QStringLiteral("missing.wav"))));
}

// The outcome tells a rewritten file from one left alone, also for a wave
// with a stray byte after its RIFF chunk, whose header the trim makes true.
TEST_F(SpeechWaveTest, TheOutcomeSaysWhetherTheFileWasRewritten)
{
    // The extra byte lies outside the size in the RIFF header, so that size is one less than the
    // file length minus 8 until the file is rewritten.
    const QByteArray tight = wave(silenceThenSound(5, 50)) + 'x';
    const QByteArray loose = wave(silenceThenSound(300, 50)) + 'x';
    const struct { const char *name; QByteArray bytes; SpeechWave::Trim outcome; } cases[] = {
        {"already tight, a byte after the RIFF", tight, SpeechWave::Trim::AlreadyTight},
        {"silence first, a byte after the RIFF", loose, SpeechWave::Trim::Trimmed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.bytes);
        EXPECT_EQ(SpeechWave::trim(path), c.outcome);
        const QByteArray after = read(path);
        EXPECT_EQ(after != c.bytes, c.outcome == SpeechWave::Trim::Trimmed);
        // Bytes 4 to 7 hold the RIFF size. For the tight wave the mismatch must remain, which
        // proves that its header was not touched.
        EXPECT_EQ(qFromLittleEndian<quint32>(after.constData() + 4) == quint32(after.size() - 8),
                  c.outcome == SpeechWave::Trim::Trimmed) << "a rewritten header is true to the file";
    }
}

} // namespace
