#!/usr/bin/env bash
# Makes the seed corpora of every fuzz target from the files the program ships
# and the tests' own (demo routes, sounds, sample plug-ins, the GTFS test feed):
#   fuzz/seed_corpus.sh [OUT]      (default OUT: build-fuzz/corpus)
# OUT/<target>/ then holds the seeds of each target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$top/build-fuzz/corpus"}
routes="$top/assets/routes"

seed() { # seed TARGET FILE...
    local target=$1; shift
    mkdir -p "$out/$target"
    cp "$@" "$out/$target/"
}

seed fare_file_fuzzer "$routes"/*.hy3
seed hy3tool_check_fuzzer "$routes"/*.hy3
seed hy3tool_csv_fuzzer "$routes"/*.csv
# Names both ways: the UTF-8 CSVs and the code page 932 bytes of the fare files.
seed cp932_fuzzer "$routes"/*.csv "$routes"/*.hy3
# The demo reading table.
seed readings_fuzzer "$routes"/readings.csv
# What the colour LCD board reads beside a fare file.
seed lcd_companions_fuzzer "$routes"/names.csv "$routes"/12ic.hy3
# The settings file's golden files.
seed settings_reader_fuzzer "$top"/fuzz/settings/seeds/*.in4
# The announcement files of the demo routes, and the sample ticket plug-ins.
seed tape_fuzzer "$routes"/*tp.csv
seed ticket_plugin_fuzzer "$top"/assets/tickets/*.4SP
# Two journals of a group of files.
seed file_group_journal_fuzzer "$top"/fuzz/file_group/seeds/*.journal
# The demo fare files, opened as routes to edit.
seed route_fuzzer "$routes"/*.hy3
# The demo timetables.
seed timetable_fuzzer "$routes"/*tt.csv
# The web panel's messages and settings file.
seed webpanel_fuzzer "$top"/fuzz/remote/seeds/*
# The sample feed's tables, each with one byte in front: the size of the
# pieces the fuzzer's source hands out.
mkdir -p "$out/gtfs_csv_fuzzer"
for table in "$top"/tests/gtfs/data/minato/*.txt; do
    { printf '\007'; cat "$table"; } > "$out/gtfs_csv_fuzzer/$(basename "$table")"
done
# The sample has no frequencies.txt: a trip repeated at two headways, one exact.
printf '\007trip_id,start_time,end_time,headway_secs,exact_times\r\nT1,07:00:00,09:00:00,1200,1\r\nT1,06:00:00,06:30:00,600,0\r\n' \
    > "$out/gtfs_csv_fuzzer/frequencies.txt"
# A timetable saved by a UTF-8 editor, its byte order mark first.
printf '\357\273\2771,,7:00\r\n2,7:05,7:05\r\n3,7:09,\r\n' > "$out/timetable_fuzzer/bom-tt.csv"
# The demo sounds: waves to trim, and every kind to measure.
seed speechwave_fuzzer "$top"/assets/sounds/*.wav
seed sound_length_fuzzer "$top"/assets/sounds/*
# A voice settings file as the program writes it.
mkdir -p "$out/voice_settings_fuzzer"
printf '[voice]\nspeed=1.25\nhalfTone=-3.5\nvolumeDb=4\nallPass=0.6\nfile="/usr/share/hts-voice/a \\"b\\".htsvoice"\n' \
    > "$out/voice_settings_fuzzer/voice.ini"
# The board's view file: a scale with a screen, and fitted.
seed board_view_fuzzer "$top"/fuzz/board_view/seeds/*.ini
echo "$out"
