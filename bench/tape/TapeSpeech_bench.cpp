// The announcement's path as the driver meets it: a click on 送り, the tape,
// Open JTalk in its own process, the media layer, and the mixer sending the
// first sample of the speech to the (dummy unless chosen) audio device.
// Measured as the driver meets it after a reset and during an announcement
// (the entry made ahead meanwhile), and with nothing made ahead. The floors:
// a wave already in memory started on the same mixer (what a real
// announcement device does), and open_jtalk alone, started and waited for on
// the same sentence. CPU is measured while the speech plays, against the
// program standing idle for as long.
#include "bench/CpuTime.h"
#include "operation/FareFile.h"
#include "operation/ui/frmCtl.h"
#include "platform/AppInfo.h"
#include "platform/Cp932.h"
#include "platform/OpenJTalkEngine.h"
#include "platform/SpeechWave.h"
#include "program/Program.h"
#include "settings/OptionValues.h"
#include "sound/TapeFile.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QEventLoop>

#include <SDL2/SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>

namespace {

using Steady = std::chrono::steady_clock;

// Twenty characters, no pre-announcement sound.
const QString kSentence = QStringLiteral("次は、県立中央病院前です。ご注意ください");
const QString kFollowing = QStringLiteral("次は、北台車庫です。お忘れ物のないようご注意ください");
const QString kLongSentence = QStringLiteral("ご乗車ありがとうございます。このバスは、北台車庫ゆきです。"
                                             "次は、県立中央病院前です。おおりのかたは、お知らせください。");

std::atomic<bool> g_armed{false};
std::atomic<bool> g_sounding{false};
std::atomic<Steady::rep> g_firstSample{0};

// Runs on the audio thread after every mix: the speech has begun once a
// sample rises above the synthesiser's near-silence.
void afterMix(void *, Uint8 *stream, int length)
{
    const auto *samples = reinterpret_cast<const Sint16 *>(stream);
    bool sound = false;
    for (int i = 0; i < length / 2 && !sound; ++i)
        sound = std::abs(int(samples[i])) >= SpeechWave::SilenceLevel;
    g_sounding = sound;
    // The time before the flag: the waiting side reads the time once the flag falls.
    if (sound && g_armed.load()) {
        g_firstSample = Steady::now().time_since_epoch().count();
        g_armed = false;
    }
}

bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

// As the running program waits: in its event loop, looking every 10 ms.
void waitQuietly(const std::function<bool()> &condition, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer timer;
    timer.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || timer.elapsed() > ms)
            loop.quit();
    });
    poll.start(10);
    loop.exec();
}

// The program started on a one-announcement route, the audio device open.
class SpeakingProgram
{
public:
    explicit SpeakingProgram(const QString &sentence, const QString &following = QString())
    {
        QList<FareRecord> stops(2);
        QFile fare(m_folder.filePath(QStringLiteral("1.hy3")));
        fare.open(QIODevice::WriteOnly);
        fare.write(FareFile::encode(stops));
        fare.close();
        QFile tape(m_folder.filePath(QStringLiteral("1tp.csv")));
        tape.open(QIODevice::WriteOnly);
        QList<TapeEntry> entries{{sentence, 0, 0}};
        if (!following.isEmpty())
            entries.append({following, 0, 0});
        tape.write(TapeFile::encode(entries));
        tape.close();

        options().resetToDefaults();
        options().setText(Option::TapeFolder, m_folder.path());
        options().setText(Option::TapeSound, QString()); // no sound before the speech
        m_program.setProgramEnd([] {});
        m_program.panel().setExitQuestion([] { return false; });
        m_program.startUp();
        // Opens the audio device with a sound of its own before measuring.
        PlaySoundFile(QStringLiteral(LUMICA_ASSET_DIR "/sounds/keyclick.wav"), QStringLiteral("S4"), -1, 0);
        Mix_SetPostMix(afterMix, nullptr);
    }
    ~SpeakingProgram()
    {
        Mix_SetPostMix(nullptr, nullptr);
        m_program.tape().ReleaseSpeech();
    }

    bool available() { return m_program.tape().SpeechAvailable(); }
    void rewind() { m_program.tape().LoadTape(m_folder.path() + u'/', QStringLiteral("1")); }
    void pressNext() { QTest::mouseClick(m_program.panel().cmdTapeNext(), Qt::LeftButton); }
    SpeechEngine *engine() { return m_program.tape().SpeechEngineObject(); }
    OpenJTalkEngine *jtalk() { return dynamic_cast<OpenJTalkEngine *>(engine()); }
    void pressStop() { QTest::mouseClick(m_program.panel().cmdTapeStop(), Qt::LeftButton); }

private:
    QTemporaryDir m_folder;
    Program m_program;
};

// The sound before has left the mixer. A device that rests after it mixes
// nothing more, so its last mix may stay the last one seen.
void waitForSilence()
{
    waitFor([] { return !g_sounding; }, 100);
}

// From the press to the first sample leaving the mixer.
bool timePress(SpeakingProgram &program, benchmark::State &state)
{
    waitForSilence();
    g_armed = true;
    const Steady::time_point pressed = Steady::now();
    program.pressNext();
    if (!waitFor([] { return !g_armed; })) {
        state.SkipWithError("no speech reached the mixer");
        return false;
    }
    const Steady::time_point first{Steady::duration(g_firstSample.load())};
    state.SetIterationTime(std::chrono::duration<double>(first - pressed).count());
    return true;
}

// 0: the first 送り after a reset, once its entry is made (the reset's lamp
// test alone lasts 3 s); 1: the next 送り after the first announcement has
// been spoken, the entry after it made meanwhile; 2: with nothing made
// ahead, as a press before the entry is ready plays.
void BM_TapeNextToFirstSample(benchmark::State &state)
{
    SpeakingProgram program(kSentence, kFollowing);
    if (!program.available()) {
        state.SkipWithError("Open JTalk is not installed");
        return;
    }
    const auto when = state.range(0);
    for (auto _ : state) {
        program.rewind();
        if (when == 2)
            program.engine()->forgetPrepared();
        else if (!waitFor([&] { return program.jtalk()->isPrepared(kSentence); })) {
            state.SkipWithError("the first entry was not made ahead");
            return;
        }
        if (when == 1) {
            program.pressNext();
            if (!waitFor([&] {
                    std::int32_t status = OpenJTalkEngine::Speaking;
                    program.engine()->status(status);
                    return status == OpenJTalkEngine::Idle && program.jtalk()->isPrepared(kFollowing);
                })) {
                state.SkipWithError("the next entry was not made ahead");
                return;
            }
        }
        if (!timePress(program, state))
            return;
        program.pressStop();
    }
}
BENCHMARK(BM_TapeNextToFirstSample)->ArgName("after")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor of a ready wave: one made before, held decoded by the mixer,
// started on the same open device.
void BM_ReadyWaveFloor(benchmark::State &state)
{
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    if (!install.isComplete()) {
        state.SkipWithError("Open JTalk is not installed");
        return;
    }
    SpeakingProgram program(kSentence);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("o.wav"));
    QProcess make;
    make.start(install.program, {QStringLiteral("-x"), install.dictionary, QStringLiteral("-m"),
                                 install.defaultVoice, QStringLiteral("-ow"), wav});
    make.write(kSentence.toUtf8() + '\n');
    make.closeWriteChannel();
    make.waitForFinished();
    SpeechWave::trimLeadingSilence(wav);
    // Held open for the floor itself, as a device that never rests.
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512);
    Mix_Chunk *chunk = Mix_LoadWAV(QFile::encodeName(wav).constData());
    if (!chunk) {
        state.SkipWithError("the wave did not load");
        Mix_CloseAudio();
        return;
    }
    for (auto _ : state) {
        waitForSilence();
        g_armed = true;
        const Steady::time_point pressed = Steady::now();
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (!waitFor([] { return !g_armed; })) {
            state.SkipWithError("no sound reached the mixer");
            break;
        }
        const Steady::time_point first{Steady::duration(g_firstSample.load())};
        state.SetIterationTime(std::chrono::duration<double>(first - pressed).count());
        Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}
BENCHMARK(BM_ReadyWaveFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(8)
    ->ReportAggregatesOnly(true);

void BM_OpenJTalkAloneFloor(benchmark::State &state)
{
    const OpenJTalkInstall install = OpenJTalkInstall::system();
    if (!install.isComplete()) {
        state.SkipWithError("Open JTalk is not installed");
        return;
    }
    QTemporaryDir dir;
    const QStringList args{QStringLiteral("-x"), install.dictionary, QStringLiteral("-m"), install.defaultVoice,
                           QStringLiteral("-ow"), dir.filePath(QStringLiteral("o.wav"))};
    for (auto _ : state) {
        QProcess process;
        process.start(install.program, args);
        process.write(kSentence.toUtf8() + '\n');
        process.closeWriteChannel();
        process.waitForFinished();
    }
}
BENCHMARK(BM_OpenJTalkAloneFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(8)
    ->ReportAggregatesOnly(true);

// Percent of one core used by the program (not open_jtalk) from the first
// sample to the end of a sentence of about seven seconds.
void BM_CpuWhileSpeaking(benchmark::State &state)
{
    SpeakingProgram program(kLongSentence);
    if (!program.available()) {
        state.SkipWithError("Open JTalk is not installed");
        return;
    }
    double busy = 0, wall = 0;
    for (auto _ : state) {
        program.rewind();
        g_armed = true;
        program.pressNext();
        waitFor([] { return !g_armed; });
        const double cpuStart = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        // Over the pauses between the phrases, until the engine says it has ended.
        waitQuietly([&program] {
            std::int32_t status = OpenJTalkEngine::Speaking;
            program.engine()->status(status);
            return status == OpenJTalkEngine::Idle;
        }, 20000);
        busy += cpuSeconds(RUSAGE_SELF) - cpuStart;
        wall += timer.elapsed() / 1000.0;
    }
    state.counters["cpu_percent"] = 100.0 * busy / wall;
    state.counters["speech_seconds"] = wall / state.iterations();
}
BENCHMARK(BM_CpuWhileSpeaking)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The floor: the same program standing idle, its event loop turning as above.
void BM_CpuIdleFloor(benchmark::State &state)
{
    SpeakingProgram program(kSentence);
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer timer;
        timer.start();
        waitQuietly([] { return false; }, 3000);
        busy += cpuSeconds(RUSAGE_SELF) - cpuStart;
        wall += timer.elapsed() / 1000.0;
    }
    state.counters["cpu_percent"] = 100.0 * busy / wall;
}
BENCHMARK(BM_CpuIdleFloor)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
