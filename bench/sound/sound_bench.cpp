// How long the sound player holds the caller: an asynchronous PlaySoundFile
// from call to return, and the open of each kind of file. Runs on the real
// audio device, or on SDL's silent driver where there is none.
#include "platform/MediaLayer.h"
#include "platform/SdlMixerBackend.h"
#include "sound/mdlSndAPI.h"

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
    }
    media.close("bench");
}
BENCHMARK(OpenMidiFirstTime)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
