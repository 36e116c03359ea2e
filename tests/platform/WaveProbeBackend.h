/*
 * Follows sounds by alias through three steps: open parses the file into a Wave, play starts a
 * timer, and isPlaying compares that timer with the wave's length. With readsLater set, open only
 * checks that the file exists and notes its name, and the parsing moves to play. Nothing signals
 * the end of a sound; it is seen only by asking. The public counters and the opened list let a
 * test check what was asked of the backend.
 */
#pragma once

#include "platform/MediaBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

// A media backend that reads the wave files it is given (16-bit PCM) for
// their length and loudest sample, and "plays" them in real time without a
// sound device.
class WaveProbeBackend : public MediaBackend
{
public:
    struct Wave
    {
        std::int64_t lengthMs = 0;
        int peak = 0;
    };

    bool open(const QString &alias, const QString &fileName, MediaKind) override
    {
        if (readsLater) {
            if (!QFile::exists(fileName))
                return false;
            m_toRead.insert(alias, fileName);
            return true;
        }
        return read(alias, fileName);
    }
    // Also the second half of a delayed open. A file that cannot be opened or parsed changes
    // neither opened nor m_waves.
    bool read(const QString &alias, const QString &fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        Wave wave;
        if (!probe(bytes, wave))
            return false;
        opened << fileName;
        m_waves.insert(alias, wave);
        return true;
    }
    void play(const QString &alias) override
    {
        // take removes the name as it hands it over, so the file is read at the first play only.
        if (m_toRead.contains(alias) && !read(alias, m_toRead.take(alias)))
            return; // gone before it was read: nothing sounds
        ++plays;
        // A fresh timer replaces one already running, so playing again counts from the start.
        m_started.insert(alias, QElapsedTimer());
        m_started[alias].start();
    }
    bool isPlaying(const QString &alias) const override
    {
        const auto found = m_started.constFind(alias);
        // An unknown alias has length 0, and no elapsed time is below that.
        return found != m_started.constEnd() && found->isValid() && found->elapsed() < lengthMs(alias);
    }
    std::int64_t lengthMs(const QString &alias) const override { return m_waves.value(alias).lengthMs; }
    void stop(const QString &alias) override
    {
        ++stops;
        m_started.remove(alias);
    }
    void close(const QString &alias) override
    {
        m_started.remove(alias);
        m_waves.remove(alias);
    }

    Wave wave(const QString &alias) const { return m_waves.value(alias); }

    QStringList opened;
    int plays = 0;
    // As a backend that decodes on a thread of its own: the file is read
    // after the open has returned (here, when it is played).
    bool readsLater = false;
    int stops = 0;

private:
    QHash<QString, QString> m_toRead;

    static std::uint32_t u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
    static std::uint16_t u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

    // Walks the RIFF chunks after the 12-byte header, each an id, a size and a body. Succeeds only
    // at a data chunk that comes after a format chunk with a byte rate above zero, which also
    // keeps the division below from dividing by zero.
    static bool probe(const QByteArray &bytes, Wave &wave)
    {
        if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
            return false;
        std::uint32_t bytesPerSecond = 0;
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const qsizetype size = u32(bytes, at + 4);
            const qsizetype body = at + 8;
            if (id == "fmt " && body + 16 <= bytes.size()) {
                if (u16(bytes, body + 14) != 16)
                    return false;
                bytesPerSecond = u32(bytes, body + 8);
            } else if (id == "data" && bytesPerSecond > 0) {
                // A size that runs past the end of the file is cut to the bytes present. At 88200
                // bytes a second, 44100 bytes give 500 ms.
                const qsizetype end = std::min<qsizetype>(body + size, bytes.size());
                wave.lengthMs = std::int64_t(end - body) * 1000 / bytesPerSecond;
                // Samples are widened to int before abs, so -32768 gives a peak of 32768; a single
                // byte left at the end is ignored.
                for (qsizetype i = body; i + 1 < end; i += 2)
                    wave.peak = std::max(wave.peak, std::abs(int(qint16(u16(bytes, i)))));
                return true;
            }
            // Bodies are padded to an even length and the size leaves the pad byte out: a size of
            // 5 moves on by 6.
            at = body + size + (size & 1);
        }
        return false;
    }

    QHash<QString, Wave> m_waves;
    QHash<QString, QElapsedTimer> m_started;
};
