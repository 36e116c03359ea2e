// The floor of a recording's cost: the encoder alone, one still picture of
// the board's size (710 x 284) at 30 frames a second with silence, paced in
// real time as a recording is. Prints the CPU share of a core.
#include "bench/CpuTime.h"
#include "record/encoder/FfmpegEncoder.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char *argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    QTemporaryDir folder;
    FfmpegEncoder encoder;
    const VideoFormat format{710, 284, 30, 44100, 2};
    if (auto failed = encoder.open(folder.filePath(QStringLiteral("floor.mp4")), format)) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    const std::vector<std::uint32_t> picture(std::size_t(format.width * format.height), 0xff303030u);
    const std::vector<std::int16_t> silence(std::size_t(44100 / 30 * 2), 0);
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = cpuSeconds();
    const int frames = int(seconds * 30);
    for (int f = 0; f < frames; ++f) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(std::int64_t(f) * 1'000'000 / 30));
        encoder.addFrame(reinterpret_cast<const unsigned char *>(picture.data()), format.width * 4, f);
        encoder.addSamples(silence.data(), 44100 / 30);
    }
    encoder.finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("encoding a still board alone at 30 frames a second: %.1f %% of a core over %.1f s\n",
                100 * (cpuSeconds() - cpuBefore) / wall, wall);
    return 0;
}
