#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the
// window system is being set up: the font database's first use would
// otherwise read it on the way to the first window. Made before the
// application object; wait() before anything draws or measures text.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    void wait();

private:
    std::thread m_reader;
};
