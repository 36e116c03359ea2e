// Promises of the length readers on any bytes:
// - a length is finite and not negative;
// - a wave is never longer for a file that holds fewer bytes of it;
// - an MPEG stream is never longer for a prefix of it (no frame is invented);
// - a MIDI file in a RIFF "RMID" wrapper lasts as long as the bare file.
#include "fuzz/FuzzPromise.h"
#include "platform/SoundLength.h"

#include <QtEndian>

#include <cmath>

namespace {

void requireLength(const std::optional<double> &seconds, const char *what)
{
    require(!seconds || (std::isfinite(*seconds) && *seconds >= 0), what);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype cut = size > 0 ? data[0] % (bytes.size() + 1) : 0;

    const auto wave = SoundLength::waveSeconds(bytes, bytes.size());
    requireLength(wave, "a wave's length is a length");
    const auto shorterWave = SoundLength::waveSeconds(bytes, bytes.size() - cut);
    require(!wave || !shorterWave || *shorterWave <= *wave, "fewer bytes of a wave play no longer");

    const auto mpeg = SoundLength::mpegSeconds(bytes);
    requireLength(mpeg, "an MPEG stream's length is a length");
    const auto prefix = SoundLength::mpegSeconds(bytes.left(bytes.size() - cut));
    require(!prefix || (mpeg && *prefix <= *mpeg + 1e-9), "a prefix of a stream plays no longer");

    const auto midi = SoundLength::midiSeconds(bytes);
    requireLength(midi, "a MIDI file's length is a length");
    if (!bytes.startsWith("RIFF")) {
        const QByteArray rmid = "RIFF" + le32(quint32(12 + bytes.size())) + "RMID" + "data"
                                + le32(quint32(bytes.size())) + bytes;
        const auto wrapped = SoundLength::midiSeconds(rmid);
        require(wrapped.has_value() == midi.has_value() && (!midi || *wrapped == *midi),
                "a wrapped MIDI file lasts as long as the bare one");
    }
    return 0;
}
