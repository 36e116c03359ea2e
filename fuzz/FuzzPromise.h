#pragma once

#include <cstdio>
#include <cstdlib>

// A reader's promise that a fuzz input broke: named on standard error, then
// the run stops so that libFuzzer keeps the input.
inline void require(bool promise, const char *what = "unnamed")
{
    if (!promise) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}
