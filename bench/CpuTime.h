#pragma once

// The CPU time, user and system, of this process (RUSAGE_SELF) or of its
// ended children (RUSAGE_CHILDREN), in seconds.

#include <sys/resource.h>

inline double cpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
