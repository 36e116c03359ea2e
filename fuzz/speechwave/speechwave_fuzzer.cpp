// Trims any bytes as a synthesised wave and checks the promises: a refusal
// leaves the file as it was; a trim removes only sample frames from the start
// of the data and keeps the header's sizes true.
#include "fuzz/FuzzPromise.h"
#include "platform/SpeechWave.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

// Where the data chunk's header begins, walking the chunks from the start.
qsizetype dataChunkOf(const QByteArray &bytes)
{
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        if (bytes.mid(at, 4) == "data")
            return at;
        const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        at += 8 + size + (size & 1);
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.wav"));
    const QByteArray before(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(before);
    }
    const SpeechWave::Trim outcome = SpeechWave::trim(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray after = file.readAll();
    if (outcome != SpeechWave::Trim::Trimmed) {
        require(after == before, "a file refused or already tight is left as it was");
        return 0;
    }
    require(after.size() < before.size(), "a trim shortens");
    const qsizetype cut = before.size() - after.size();
    require(after.size() >= 12 && qFromLittleEndian<quint32>(after.constData() + 4) == quint32(after.size() - 8),
            "the RIFF size is the file's");
    // Everything up to the data is the same; the data lost its first `cut` bytes.
    const qsizetype dataAt = dataChunkOf(before);
    require(dataAt > 0 && dataAt + 8 <= after.size(), "the data chunk is still there");
    // All but the RIFF size, which shrinks with the data (checked above).
    require(after.left(4) == before.left(4) && after.mid(8, dataAt - 4) == before.mid(8, dataAt - 4),
            "the header before the data is kept");
    const quint32 oldSize = qFromLittleEndian<quint32>(before.constData() + dataAt + 4);
    const quint32 newSize = qFromLittleEndian<quint32>(after.constData() + dataAt + 4);
    require(oldSize - newSize == quint32(cut), "the data size shrinks by what was cut");
    require(after.mid(dataAt + 8) == before.mid(dataAt + 8 + cut), "only the first frames are cut");
    return 0;
}
