/*
 * Shortens a wave file by cutting the quiet samples at its start. The whole file is read into
 * memory, its chunks are walked to find the format and the samples, and the first loud sample
 * decides how much goes. The two size fields in the header are then corrected and the file is
 * written back. Every refusal before that write leaves the file untouched.
 */
#include "platform/SpeechWave.h"

#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"

#include <QtEndian>

#include <cstdlib>

namespace {

std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

std::uint16_t u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

void putU32(QByteArray &b, qsizetype at, std::uint32_t value)
{
    qToLittleEndian<quint32>(value, b.data() + at);
}

struct WaveLayout
{
    qsizetype dataSizeAt = -1; // where the data chunk's size field is
    qsizetype dataStart = 0;
    qsizetype dataEnd = 0;
    int blockAlign = 0;
    int sampleRate = 0;
};

// The chunks are walked with every size checked against the bytes there are.
bool layoutOf(const QByteArray &bytes, WaveLayout &layout)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    bool pcm16 = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Compared with what is left, not added to the position first, so a huge size cannot
        // overflow the sum.
        if (size > bytes.size() - body)
            return false;
        if (id == "fmt " && size >= 16) {
            pcm16 = u16(bytes, body) == 1 && u16(bytes, body + 14) == 16;
            layout.sampleRate = static_cast<int>(u32(bytes, body + 4));
            layout.blockAlign = u16(bytes, body + 12);
        } else if (id == "data") {
            layout.dataSizeAt = at + 4;
            layout.dataStart = body;
            layout.dataEnd = body + size;
            // The walk ends at the first data chunk, so a format chunk that comes after it is not
            // seen and the file is refused.
            return pcm16 && layout.blockAlign > 0 && layout.sampleRate > 0;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte, so the
        // walk moves on by 6.
        at = body + size + (size & 1);
    }
    return false;
}

} // namespace

SpeechWave::Trim SpeechWave::trim(const QString &file)
{
    RegularFile::WholeFile in = RegularFile::readWhole(file, MaxBytes);
    if (in.outcome != RegularFile::WholeFile::Outcome::Read)
        return Trim::Refused;
    QByteArray bytes = std::move(in.bytes);
    WaveLayout layout;
    if (!layoutOf(bytes, layout))
        return Trim::Refused;
    qsizetype first = -1;
    for (qsizetype at = layout.dataStart; at + 1 < layout.dataEnd; at += 2) {
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        if (std::abs(int(qint16(u16(bytes, at)))) >= SilenceLevel) {
            first = at;
            break;
        }
    }
    if (first < 0)
        return Trim::Refused;
    // Divided before the multiplication by the block size, so the lead is whole frames: at 22050
    // Hz with 2-byte frames, 441 frames or 882 bytes.
    const qsizetype lead = qsizetype(LeadMs) * layout.sampleRate / 1000 * layout.blockAlign;
    qsizetype cut = first - layout.dataStart - lead;
    // The first loud sample may belong to a later channel; rounding down to a whole frame keeps
    // the channels in their places.
    cut -= cut % layout.blockAlign;
    if (cut <= 0)
        return Trim::AlreadyTight;
    bytes.remove(layout.dataStart, cut);
    putU32(bytes, layout.dataSizeAt, static_cast<std::uint32_t>(layout.dataEnd - layout.dataStart - cut));
    putU32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    return SafeFileWriter().write(file, bytes) ? Trim::Refused : Trim::Trimmed;
}
