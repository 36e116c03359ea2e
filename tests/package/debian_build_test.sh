#!/usr/bin/env bash
# debian_build_test.sh [SOURCE]: the package built the Debian way, as a
# distribution builds it: a source tarball of the tree (its tracked files and
# new ones not ignored), unpacked into two folders of different names and
# depths, each built with `dpkg-buildpackage -us -uc`. Checks that both build,
# that the two .deb files are the same to the byte (a reproducible build),
# and that lintian finds nothing in the package or its source.
set -u
source=$(cd "${1:-$(dirname "$0")/../..}" && pwd -P)
failures=0 passed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() { echo "debian build: $passed passed, $failures failed"; exit $((failures > 0)); }
for tool in dpkg-buildpackage dpkg-parsechangelog dh lintian git; do
    command -v "$tool" >/dev/null || { fail "$tool is missing (scripts/packages.txt lists its package)"; finish; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}
name=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Source)
orig=$work/${name}_$upstream.orig.tar.gz
# The upstream tarball a release would be (its file times those of the tree),
# and debian/ beside it, as a Debian source package keeps the two.
(cd "$source" && git ls-files -z --cached --others --exclude-standard | grep -zv '^debian/' |
    tar --null -T - --transform "s,^,$name-$upstream/," --sort=name --owner=0 --group=0 -cf - |
    gzip -9n >"$orig") || { fail "no source tarball of $source"; finish; }

build() { # FOLDER [TIME]: unpacks and builds there, the log beside it; with
    # TIME every file of the tree dated so, as a checkout made at another time
    # (an earlier one: a tree newer than the build files would rebuild them)
    mkdir -p "$1" && cp "$orig" "$1/" &&
        (cd "$1" && tar xzf "$(basename "$orig")" && cp -a "$source/debian" "$name-$upstream/" &&
            cd "$name-$upstream" && { [ -z "${2:-}" ] || find . -exec touch -h -d "$2" {} +; } &&
            dpkg-buildpackage -us -uc >"$1/build.log" 2>&1)
}
first=$work/a second=$work/elsewhere/deeper/b
for folder in "$first" "$second"; do
    if build "$folder" "$([ "$folder" = "$second" ] && echo '2001-01-01 12:00:00')"; then pass; else
        fail "dpkg-buildpackage failed in $folder:"; tail -n 30 "$folder/build.log" | cut -c1-400; finish
    fi
done

deb=${name}_${version}_$(dpkg --print-architecture).deb
for folder in "$first" "$second"; do
    [ -s "$folder/$deb" ] || { fail "no $deb in $folder: $(ls "$folder")"; finish; }
done
if cmp -s "$first/$deb" "$second/$deb"; then pass; else
    fail "the two builds of $deb differ"
    # What differs, to find the cause: the members, then the files inside.
    for folder in "$first" "$second"; do
        mkdir -p "$folder/x" && (cd "$folder/x" && ar x "../$deb" && mkdir data && tar xf data.tar.* -C data)
    done
    cmp "$first/x/control.tar.xz" "$second/x/control.tar.xz" >/dev/null 2>&1 || echo "  control.tar differs"
    diff <(cd "$first/x/data" && find . -type f -exec md5sum {} + | sort -k2) \
         <(cd "$second/x/data" && find . -type f -exec md5sum {} + | sort -k2) | head -n 20
    diff <(tar tvf "$first"/x/data.tar.*) <(tar tvf "$second"/x/data.tar.*) | head -n 10
fi

root=()
[ "$(id -u)" -ne 0 ] || root=(--allow-root)
changes=$first/${name}_${version}_$(dpkg --print-architecture).changes
if lintian "${root[@]}" --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1; then pass; else
    fail "lintian on the package and its source:"; cat "$work/lintian.log"
fi
finish
