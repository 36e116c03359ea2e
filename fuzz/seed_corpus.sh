#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from the demo routes in assets/:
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
# The settings file's golden files.
seed settings_reader_fuzzer "$top"/fuzz/settings/seeds/*.in4
# The board's view file: a scale with a screen, and fitted.
seed board_view_fuzzer "$top"/fuzz/board_view/seeds/*.ini
echo "$out"
