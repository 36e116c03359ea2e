// The entry point of the recorder's module, the one name the module shows
// (see VideoEncoder.h): the program resolves it with the first recording.
#include "record/encoder/FfmpegEncoder.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) VideoEncoder *lk482_video_encoder_1()
{
    return new FfmpegEncoder;
}

static_assert(std::is_same_v<decltype(&lk482_video_encoder_1), MakeVideoEncoder>,
              "the entry point is made as the program calls it");
