#!/usr/bin/env bash
# Builds the project in Debug with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/) and runs the whole test suite under them, headless.
# Any report fails the run: UBSan halts on the first finding, ASan and LSan
# always do. Leaks that live in the system's libraries, not in our code, are
# listed in scripts/lsan.supp.
#   scripts/sanitize.sh [CTEST ARGUMENTS...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-sanitize"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "${JOBS:-8}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
cd "$build"
ctest -j "${JOBS:-8}" --output-on-failure "$@"
