#!/usr/bin/env bash
# manual_pages_test.sh MANDIR: the built manual pages render in every locale
# without a warning from troff, Japanese as written where the terminal shows
# UTF-8 and in romaji where it cannot (LANG unset), and hy3tool's page holds
# every command's help.
set -u
mandir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v man >/dev/null || { echo "man is missing: the pages cannot be rendered"; exit 1; }

render() { # LANG PAGE: what man prints, its warnings in $work/warnings
    if [ -z "$1" ]; then
        env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE MANWIDTH=80 man -l "$2" 2>"$work/warnings"
    else
        env -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG="$1" MANWIDTH=80 man -l "$2" 2>"$work/warnings"
    fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# PAGE LANG TEXT...: the page rendered in that locale shows every TEXT.
while read -r page language texts; do
    shown=$(render "${language#-}" "$mandir/$page.1.gz" | tr -s ' \n' '  ')
    [ -s "$work/warnings" ] && fail "$page.1 with LANG='${language#-}' warns: $(head -n3 "$work/warnings")"
    IFS='|' read -ra wanted <<<"$texts"
    for text in "${wanted[@]}"; do
        grep -qF -- "$text" <<<"$shown" || fail "$page.1 with LANG='${language#-}' lacks '$text'"
    done
done <<'EOF_CASES'
482 - fare display board (unchin hyoujiki)|operation panel (shuuchuu sousaban)|lumica482
482 C.UTF-8 fare display board (運賃表示器)|operation panel (集中操作盤)
482 C fare display board (unchin hyoujiki)
hy3tool - hy3tool readings check|"tsugi wa, NAME desu."|NNtt.csv|names.csv
hy3tool C.UTF-8 hy3tool readings check|"次は、NAMEです。"|〓
EOF_CASES

[ "$failures" -eq 0 ] && echo "manual pages: all cases passed"
exit $((failures > 0))
