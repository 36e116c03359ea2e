// How long the sound player holds the caller: an asynchronous PlaySoundFile
// from call to return, and the open of each kind of file. Runs on the real
// audio device, or on SDL's silent driver where there is none.
#include "platform/MediaLayer.h"
#include "platform/SdlMixerBackend.h"
#include "sound/mdlSndAPI.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString asset(const char *name)
{
    return QStringLiteral(LUMICA_ASSET_DIR "/sounds/") + QLatin1String(name);
}

const char *const Files[] = {"keyclick.wav", "step.mp3", "routeset.mid"};

void PlaySoundFileAtOnce(benchmark::State &state)
{
    const QString file = asset(Files[state.range(0)]);
    state.SetLabel(Files[state.range(0)]);
    PlaySoundFile(file, "S1", 0, 0); // the device opens and a MIDI file is rendered once, outside the timing
    for (auto _ : state)
        PlaySoundFile(file, "S1", 0, 0);
    CloseAllSounds();
}
BENCHMARK(PlaySoundFileAtOnce)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void OpenEachKind(benchmark::State &state)
{
    static const MediaKind Kinds[] = {MediaKind::WaveAudio, MediaKind::MpegVideo, MediaKind::Sequencer};
    const QString file = asset(Files[state.range(0)]);
    const MediaKind kind = Kinds[state.range(0)];
    state.SetLabel(Files[state.range(0)]);
    MediaLayer &media = mediaLayer();
    media.close("bench");
    media.open(file, kind, "bench");
    for (auto _ : state) {
        media.close("bench");
        if (media.open(file, kind, "bench") != MediaResult::Ok)
            state.SkipWithError("cannot open");
    }
    media.close("bench");
}
BENCHMARK(OpenEachKind)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The price of the first open of a MIDI file, before it is in the cache.
void OpenMidiFirstTime(benchmark::State &state)
{
    MediaLayer &media = mediaLayer();
    auto &backend = dynamic_cast<SdlMixerBackend &>(media.backend());
    const QString file = asset("routeset.mid");
    for (auto _ : state) {
        state.PauseTiming();
        media.close("bench");
        backend.midiCache().clear();
        state.ResumeTiming();
        media.open(file, MediaKind::Sequencer, "bench");
        backend.midiCache(); // the rendering runs on the decoder's thread: wait for it
    }
    media.close("bench");
}
BENCHMARK(OpenMidiFirstTime)->Iterations(5)->Unit(benchmark::kMillisecond);

// What the panel waits for when a sound beyond the length bound is chosen:
// a 37-byte MIDI whose note lasts days, and a 2 GB sparse wave (the panel
// should answer within 100 ms; these are refused from their headers).
void PlaySoundFileBeyondTheBound(benchmark::State &state)
{
    static QTemporaryDir dir;
    const QString days = dir.filePath(QStringLiteral("days.mid"));
    const QString sparse = dir.filePath(QStringLiteral("sparse.wav"));
    if (!QFile::exists(sparse)) {
        QFile midi(days);
        midi.open(QIODevice::WriteOnly);
        midi.write(QByteArray("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x78"
                              "MTrk\x00\x00\x00\x0F\x00\x90\x3C\x40\xFF\xFF\xFF\x7F\x80\x3C\x00\x00\xFF\x2F\x00", 37));
        QFile wave(sparse);
        wave.open(QIODevice::WriteOnly);
        wave.write(QByteArray("RIFF\xF8\xFF\xFF\x7FWAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00"
                              "\x10\xB1\x02\x00\x04\x00\x10\x00" "data\xD4\xFF\xFF\x7F", 44));
        wave.resize(qint64(0x7FFFFFFF) + 8);
    }
    const QString file = state.range(0) == 0 ? days : sparse;
    state.SetLabel(state.range(0) == 0 ? "37-byte MIDI of days" : "2 GB sparse wave");
    for (auto _ : state)
        PlaySoundFile(file, "S1", -1, 0);
    CloseAllSounds();
}
BENCHMARK(PlaySoundFileBeyondTheBound)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace
