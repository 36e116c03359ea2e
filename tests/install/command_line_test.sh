#!/usr/bin/env bash
# command_line_test.sh 482 HY3TOOL: --help and --version print and end with
# code 0 on a machine without any display; no window system is asked for. An
# option the program does not know is refused there too, with code 2.
set -u
program=$1 hy3tool=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# COMMAND ARGUMENT FIRST-LINE: the first line printed, exactly.
while read -r command argument first; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$command" "$argument" 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "$(basename "$command") $argument ended with $code: $out"
    [ "$(head -n1 <<<"$out")" = "$first" ] || fail "$(basename "$command") $argument printed: $(head -n3 <<<"$out")"
done <<EOF_CASES
$program --version 482 4.0.0
$program -v 482 4.0.0
$program --help Usage: 482 [--help] [--version] [QT-OPTIONS]
$program -h Usage: 482 [--help] [--version] [QT-OPTIONS]
$hy3tool --version hy3tool (482) 4.0.0
EOF_CASES

for bad in --bogus -x stray.hy3; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$bad" 2>&1 >/dev/null)
    code=$?
    [ "$code" -eq 2 ] || fail "482 $bad ended with $code, not 2: $out"
    grep -qF -- "'$bad'" <<<"$out" || fail "482 $bad did not say what it refused: $out"
    grep -qF -- "--help" <<<"$out" || fail "482 $bad did not point at --help: $out"
done

[ "$failures" -eq 0 ] && echo "command line: all cases passed"
exit $((failures > 0))
