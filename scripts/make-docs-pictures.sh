#!/usr/bin/env bash
# Remakes every picture in docs/ from the program as it is:
#   bash scripts/make-docs-pictures.sh [BUILD]      (BUILD: the build folder, default build/)
#
# The program runs as a user gets it: installed (cmake --install into a scratch
# prefix), started with a fresh home in a folder without fare files (so no
# settings of yours or of the build tree count, and the demo routes serve),
# under Xvfb with openbox as on a desktop. The panel is worked by clicks
# (xdotool) at its buttons' places. Speech must be installed: only with it does
# the panel's group 音合使用可 open, as a user with speech sees it. The options
# pages come from tools/options_view with sample settings, the tickets from
# tools/ticketshot at a fixed date and time. Tickets the panel prints carry the
# clock's date and time, so those pictures differ in that from run to run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
docs=$top/docs

for tool in Xvfb openbox xdotool xwininfo import convert open_jtalk; do
    command -v "$tool" >/dev/null || { echo "make-docs-pictures: $tool is missing (scripts/packages.txt)" >&2; exit 2; }
done
cmake --build "$build" >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null
mkdir -p "$work/home" "$work/run" "$work/drive"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy LANG=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS WAYLAND_DISPLAY
# The pictures show the program as a user sees it after the first start:
# without the window はじめての方へ in front.
mkdir -p "$XDG_CONFIG_HOME/lumica482" && printf 'show=0\n' >"$XDG_CONFIG_HOME/lumica482/first-start.ini"

# desktop WxH: a display of its own of that size at 96 dots per inch, with a
# window manager; the one before ends, with what ran on it.
desktop() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
    rm -f "$work/display"
    Xvfb -displayfd 5 -screen 0 "$1x24" -dpi 96 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=:$(head -n1 "$work/display")
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
}
# background PROGRAM ARGS...: started on the display; ended with the next desktop.
background() { "$@" >/dev/null 2>&1 & pids+=($!); }
desktop 1280x1024

# window NAME: the id of the visible window of that title, once it shows.
window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1; }
# click WINDOW X Y: a left click at X,Y inside the window. (xwininfo's place
# of a framed window is its own; xdotool's counts the frame's offset twice.
# A move with --sync would wait for ever when the pointer is already there.)
click() {
    local x y
    read -r x y < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}')
    xdotool mousemove $((x + $2)) $((y + $3)) sleep 0.05 click 1
    sleep 0.3
}
# window_of PID: the id of that process's visible window, once it shows.
window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" | head -n1; }
# shot WINDOW OUT.png (import would wait for a click on a window if given none)
shot() {
    [ -n "$1" ] || { echo "make-docs-pictures: no window for $2" >&2; exit 1; }
    import -window "$1" "$2"
}

# The panel's buttons, at their places in the panel (it has one fixed size).
declare -A at=(
    [7]="41 44" [8]="70 44" [9]="99 44" [4]="41 72" [5]="70 72" [6]="99 72"
    [1]="41 99" [2]="70 99" [3]="99 99" [0]="41 128" [系統]="71 128" [区間]="100 128"
    [リセット]="70 156" [データ戻し]="160 57" [データ送り]="204 57" [fold]="338 15" [設定]="258 157")
press() { local name; for name in "$@"; do click "$panel" ${at[$name]}; done; }
# route ROUTE: entered on the keypad from section 1, then reset; the lamp test
# takes three seconds.
route() {
    press 系統
    local digit; for digit in $(grep -o . <<<"$1"); do press "$digit"; done
    press 区間 1 リセット
    sleep 4.5
}
steps() { local i; for ((i = 0; i < $1; ++i)); do press データ送り; done; sleep 0.5; }

# The options dialog's controls, at their places in it.
options_page6="50 310" use_preview="117 33" choose_plugin="570 74" options_ok="570 355"
# plugin FILE: chosen on the ticket preview page through its chooser, as a user does.
plugin() {
    press 設定
    local dialog; dialog=$(window "オプション")
    click "$dialog" $options_page6
    [ "$2" = first ] && click "$dialog" $use_preview
    click "$dialog" $choose_plugin
    window "プラグインの選択" >/dev/null
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 0.8
    click "$dialog" $options_ok
    sleep 0.5
}

cd "$work/drive"
"$work/usr/bin/482" >"$work/482.log" 2>&1 &
pids+=($!)
panel=$(window "集中操作盤")
board=$(window "ルミカ - 型番:482")
sleep 1

# The first drive: route 12 at its third stop, the whole screen.
route 12
steps 2
import -window root "$docs/first-drive-route12.png"

# The board lit up: route 35 at its last stop, where tickets 1 to 45 have fares.
route 35
steps 44
shot "$board" "$docs/board.png"

# The ticket preview: route 12 at its fourth stop with the NW-7 sample, folded out.
plugin nw7-3corp.4SP first
route 12
steps 3
press fold
# Folded out, the panel reaches past the screen's right edge: moved in, as a
# user would drag it.
xdotool windowmove "$panel" 560 760
sleep 0.8
shot "$panel" "$docs/ticket-preview-route12.png"

# The short-name sample: its name on the board's strip too (the strip's column
# of the board beside the panel).
plugin shortname.4SP again
press データ戻し データ送り
sleep 1
shot "$board" "$work/board.png"
convert "$work/board.png" -crop 80x284+0+0 +repage "$work/strip.png"
shot "$panel" "$work/panel.png"
convert "$work/strip.png" "$work/panel.png" -background black -gravity center +append "$docs/ticket-shortname-route12.png"

# The options dialog's pages with a user's sample settings; the plug-in path as
# a relative one.
cd "$top"
for page in 1 2 3 4 5 6; do
    extra=()
    [ "$page" = 6 ] && extra=(--ticket-plugin assets/tickets/shortname.4SP)
    "$build/tools/options_view/options_view" --page "$page" --sample "${extra[@]}" >/dev/null 2>&1 &
    viewer=$!
    dialog=$(window "オプション")
    sleep 0.5
    shot "$dialog" "$docs/options-$page.png"
    kill "$viewer"
    wait "$viewer" 2>/dev/null || true
done

# The automatic run of route 12 at ×60, ten timetable minutes in (07:10), and
# GTFSから取り込む on the test feed (tools/run_view; it runs in the build tree;
# the run reads the fare files of its working folder, the demo routes).
cd "$top/assets/routes"
desktop 1280x1024
background "$build/tools/run_view/run_view" --run 12 --speed 60
window "自動運行" >/dev/null
# The reset before the run lights every cell for three seconds; then each
# second is a timetable minute from 07:00.
sleep 13.3
import -window root "$docs/auto-run-route12.png"
# The dialog shows the feed's path and the folder it would write to (the
# working folder): a copy of the feed in the scratch folder, and /tmp (nothing
# is written without 取り込む).
cp "$top/tests/gtfs/data/minato.zip" "$work/minato.zip"
cd /tmp
desktop 1280x1024
background "$build/tools/run_view/run_view" --import "$work/minato.zip"
dialog=$(window "GTFSから取り込む")
sleep 2
shot "$dialog" "$docs/gtfs-import-minato.png"
# 路線データの編集 on route 12 of the demo, the board previewing its sixth stop.
cd "$top/assets/routes"
desktop 1280x1024
background "$build/tools/run_view/run_view" --edit 12.hy3 --stop 6
window "路線データの編集 - 12.hy3" >/dev/null
sleep 2
import -window root "$docs/route-editor-route12.png"

# The board alone, bigger: ×1 and ×2 (by Qt's scale factor), then full screen on
# a 1920x1080 screen with a long name scrolling.
cd "$top"
desktop 1920x1080
background "$build/tools/board_view/board_view" --fares --labels
view=$(window_of $!)
sleep 2
shot "$view" "$docs/board-x1.png"
desktop 1920x1080
QT_SCALE_FACTOR=2 background "$build/tools/board_view/board_view" --fares --labels --backlight 1
view=$(window_of $!)
sleep 2
shot "$view" "$docs/board-x2.png"
desktop 1920x1080
background "$build/tools/board_view/board_view" --fares --labels --backlight 1 --stop フェリーターミナル --full-screen
sleep 3
import -window root "$docs/board-fullscreen.png"
desktop 1280x1024

# The colour LCD board (表示器 → 液晶, kept in board-view.ini): route 12 by day
# at its third stop, with the demo IC fares and names, the same by night
# (ON1), and route 35's second page of tickets.
mkdir -p "$work/lcd" "$XDG_CONFIG_HOME/lumica482"
printf 'model=lcd\n' >"$XDG_CONFIG_HOME/lumica482/board-view.ini"
cd "$work/lcd"
background "$work/usr/bin/482"
panel=$(window "集中操作盤")
board=$(window "ルミカ - 型番:482")
sleep 1
route 12
steps 2
shot "$board" "$docs/lcd-day.png"
xdotool key F3
sleep 0.5
shot "$board" "$docs/lcd-night.png"
xdotool key F2
# Route 35 near its end: 45 tickets with IC fares take two pages, which turn
# every four seconds; both, one above the other.
route 35
steps 40
shot "$board" "$work/lcd-page-a.png"
sleep 4
shot "$board" "$work/lcd-page-b.png"
convert "$work/lcd-page-a.png" "$work/lcd-page-b.png" -append "$docs/lcd-pages.png"
rm -f "$XDG_CONFIG_HOME/lumica482/board-view.ini"
cd "$top"
desktop 1280x1024

# The web panel on a phone, taken by its browser test (Debian's chromium).
QT_QPA_PLATFORM=offscreen LUMICA_WEB_PANEL_SHOT="$docs/web-panel-phone.png" \
    "$build/tests/remote/ui/remote_ui_tests" --gtest_filter='*Browser*' >"$work/browser.log" 2>&1 \
    || { cat "$work/browser.log" >&2; exit 1; }
grep -q "SKIPPED" "$work/browser.log" && echo "make-docs-pictures: the browser test skipped; web-panel-phone.png is as it was" >&2

# The sample tickets at a stop of route 12 (ticketshot prints a fixed date and time).
ticket() { QT_QPA_PLATFORM=offscreen "$build/tools/ticketshot/ticketshot" --scale 2 "assets/tickets/$1.4SP" "$docs/tickets/$1.png" "${@:2}" >/dev/null; }
ticket plain 市役所前 12 3 3
ticket nw7-3corp 県立中央病院前 12 4 4
ticket shortname ニュータウン中央 12 9 9

echo "docs/: pictures remade"
