#pragma once

// What a recording holds: pictures of one size at a steady rate, and the
// mixer's sound as it comes (signed 16-bit, interleaved).
struct VideoFormat
{
    int width = 0;  // even, as the video codecs need
    int height = 0; // even
    int framesPerSecond = 30;
    int sampleRate = 44100;
    int channels = 2;

    bool operator==(const VideoFormat &) const = default;
};
