#!/usr/bin/env bash
# Builds the project in Debug with AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-sanitize/) and runs the whole test suite under them, headless.
# Then, where clang is installed, builds the fuzz targets (build-fuzz/) and runs
# each briefly over its seed corpus and its crash fixtures (fuzz/*/crashes/),
# so that a broken promise or a broken oracle shows before a long run.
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

# No strict_string_checks: on the xcb platform (the desktop tests run the real
# program there) libxkbcommon-x11 hands strndup a counted name with no NUL
# after it, which is allowed and which that check reports as an overflow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
(cd "$build" && ctest -j "${JOBS:-8}" --output-on-failure "$@")

if ! command -v clang++ >/dev/null; then
    echo "sanitize: no clang, the fuzz targets are not run"
    exit 0
fi
fuzz="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz" -G Ninja -DLUMICA_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "${JOBS:-8}" --target fuzzers
# Some targets write and sync a file an input: on a memory file system that costs nothing.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$top/fuzz/seed_corpus.sh" "$corpus" >/dev/null
for target in $(find "$fuzz/fuzz" -name '*_fuzzer' -type f -executable | sort); do
    name=$(basename "$target")
    folder=$(basename "$(dirname "$target")")
    mkdir -p "$corpus/$name"
    fixtures=("$top/fuzz/$folder/crashes"/*)
    [ -e "${fixtures[0]}" ] || fixtures=()
    echo "sanitize: $name over its seeds and ${#fixtures[@]} crash fixtures"
    # The fixtures run once each; then a short run from the seeds.
    if [ ${#fixtures[@]} -gt 0 ]; then
        "$target" "${fixtures[@]}" 2>/dev/null || { echo "sanitize: $name fails a crash fixture"; exit 1; }
    fi
    (cd "$corpus" && "$target" -runs="${FUZZ_RUNS:-20000}" -max_len=4096 "$corpus/$name" 2>"$corpus/$name.log") \
        || { tail -40 "$corpus/$name.log"; echo "sanitize: $name broke a promise"; exit 1; }
done
