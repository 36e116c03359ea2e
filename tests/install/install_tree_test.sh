#!/usr/bin/env bash
# install_tree_test.sh BUILD SOURCE PROBE [STRACE]
# Installs the build into a fresh prefix and checks what a user gets there:
#  - no installed file holds the build or the source folder (an installed
#    program must not look into either: for a package built in /tmp that is a
#    folder anyone can write to);
#  - the manual pages and the Debian documents are there;
#  - a program in the installed bin/ finds the installed demo routes, sounds,
#    samples, the web panel's page and module (and the module starts the
#    server) and the system's faces;
#  - the installed 482, started with a fresh home in an empty folder, touches
#    no file under the build or the source folder while it starts (with strace).
set -u
build=$(cd "$1" && pwd -P) source=$(cd "$2" && pwd -P) probe=$3 strace=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

# A path held as a QString literal is UTF-16: looked for in both forms.
utf16() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n' | sed 's/\([0-9a-f][0-9a-f]\)/\\x\1\\x00/g'; }
# A build with the sanitizers keeps the source paths of its checks inside its
# programs and libraries, for their reports: there only the other files count.
is_elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }
held_by() {
    { grep -rlaF -- "$1" "$prefix"; grep -rlaP -- "$(utf16 "$1")" "$prefix"; } | while IFS= read -r file; do
        [ -n "${LUMICA_SANITIZED:-}" ] && is_elf "$file" && continue
        echo "$file"
    done
}
for tree in "$source" "$build"; do
    holders=$(held_by "$tree")
    [ -z "$holders" ] || fail "installed files hold $tree: $holders"
done

for file in bin/482 bin/hy3tool share/man/man1/482.1.gz share/man/man1/hy3tool.1.gz \
            share/doc/482/copyright share/doc/482/changelog.Debian.gz share/doc/482/guide-ja.md share/482/routes/12.hy3 \
            share/482/tickets/plain.4SP share/applications/org.lumica482.FareBoard.desktop; do
    [ -s "$prefix/$file" ] || fail "not installed: $file"
done
# The icon in the hicolor theme at every size a desktop asks for, each a PNG of that size.
png_size() { # the width and height in a PNG's header, big-endian at bytes 16 to 23
    head -c 24 "$1" 2>/dev/null | tail -c 8 | od -An -tu1 |
        awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}
for size in 16 24 32 48 64 128 256; do
    icon="share/icons/hicolor/${size}x${size}/apps/lumica482.png"
    [ "$(png_size "$prefix/$icon")" = "${size}x${size}" ] || fail "not installed as a $size x $size PNG: $icon"
done
for page in 482 hy3tool; do
    zcat "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | grep -qi "^\.TH \"\?$page" \
        || fail "share/man/man1/$page.1.gz is no manual page of $page"
done

cp "$probe" "$prefix/bin/"
found=$(cd "$work" && HOME=$work QT_QPA_PLATFORM=offscreen "$prefix/bin/$(basename "$probe")")
value() { sed -n "s/^$1 //p" <<<"$found"; }
[ "$(value installed)" = yes ] || fail "the installed bin/ is not taken for an installation: $found"
for name in routes sounds tickets web; do
    [ "$(value "$name")" = "$prefix/share/482/$name" ] || fail "$name found at '$(value "$name")'"
done
modules=$(value modules)
case $modules in
    "$prefix"/lib*/482/modules) [ -f "$modules/webpanel.so" ] || fail "no webpanel.so in $modules" ;;
    *) fail "the modules found at '$modules', not in the installation" ;;
esac
[ "$(value web-panel)" = listening ] || fail "the installed web panel did not start: $(value web-panel)"
face=$(value digit-face)
case $face in
    /usr/share/fonts/*) [ -f "$face" ] || fail "the digit face $face does not exist" ;;
    *) fail "the digit face comes from '$face', not from the system" ;;
esac
[ -n "$(value label-face)" ] || fail "no face for the labels"

if [ -n "$strace" ]; then
    mkdir -p "$work/empty"
    (cd "$work/empty" && HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen \
        timeout -s TERM 4 "$strace" -f -qq -e trace=%file -o "$work/files.log" "$prefix/bin/482" >/dev/null 2>&1)
    [ -s "$work/files.log" ] || fail "strace recorded nothing"
    for tree in "$source" "$build"; do
        touched=$(grep -F -- "\"$tree" "$work/files.log" | head -n5)
        [ -z "$touched" ] || fail "the installed 482 looks into $tree: $touched"
    done
    grep -q "open.*\"$(dirname "$face")/DSEG7" "$work/files.log" \
        || fail "the installed 482 opened no digit face in $(dirname "$face")"
else
    fail "strace is missing (scripts/packages.txt lists it): the installed 482's start cannot be watched"
fi

[ "$failures" -eq 0 ] && echo "install tree: all checks passed"
exit $((failures > 0))
