#!/usr/bin/env bash
# Peak memory of the simulator at start: runs it headless on the demo routes,
# lets the start-up finish, reads the kernel's high-water mark, then ends it.
#   bench/startup/startup_memory.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
wait_s=${2:-3}
cd "$top/assets/routes"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$build/app/482" &
pid=$!
sleep "$wait_s"
if ! kill -0 "$pid" 2>/dev/null; then
    echo "482 ended before it could be measured" >&2
    exit 1
fi
grep -E '^(VmHWM|VmRSS)' "/proc/$pid/status" | sed 's/^VmHWM/peak resident (VmHWM)/; s/^VmRSS/resident now (VmRSS)/'
kill "$pid"
wait "$pid" 2>/dev/null || true
