#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and builds it.
#   scripts/setup.sh start   build, then start the simulator on the demo routes
#   scripts/setup.sh test    build, run the whole test suite headless, then build
#                            the Debian package (cpack, and twice the Debian way:
#                            the two must be the same to the byte) and check it
#                            and the desktop files
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

missing_packages() {
    grep -vE '^\s*(#|$)' "$top/scripts/packages.txt" | while read -r pkg; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

# The voice package lives in the contrib component. Rather than edit the system's
# sources we hand apt a private copy of them plus a contrib line for the same mirror.
apt_with_contrib() {
    local parts; parts=$(mktemp -d)
    cp /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources "$parts"/ 2>/dev/null || true
    local mirror
    mirror=$(grep -hoE '^URIs:\s*\S+' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -1 | awk '{print $2}')
    [ -n "$mirror" ] || mirror=$(grep -hoE '^deb\s+(\[[^]]*\]\s+)?\S+' /etc/apt/sources.list 2>/dev/null | grep -v security | head -1 | awk '{print $NF}')
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm contrib" > "$parts/contrib-voice.list"
    $sudo apt-get -o Dir::Etc::SourceParts="$parts" "$@"
    rm -rf "$parts"
}

install_packages() {
    local need; need=$(missing_packages)
    [ -z "$need" ] && return 0
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: $need"
    apt_with_contrib update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt_with_contrib install -y -qq --no-install-recommends $need
}

build_project() {
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build"
}

# What is shipped, checked as a distribution would: the package by lintian (no
# error and no warning but those overridden with a stated reason), the
# AppStream metainfo and the desktop entry by their validators.
check_package() {
    (cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
    local deb root=()
    deb=$(ls "$build"/*.deb)
    [ "$(id -u)" -ne 0 ] || root=(--allow-root)
    echo "lintian $(basename "$deb")"
    lintian "${root[@]}" --fail-on error,warning "$deb"
    appstreamcli validate --no-net "$top/packaging/org.lumica482.FareBoard.metainfo.xml"
    desktop-file-validate "$top/packaging/org.lumica482.FareBoard.desktop"
    # debian/ as a distribution builds it: from a source tarball, in two
    # folders, with dpkg-buildpackage; byte-identical packages, lintian clean.
    bash "$top/tests/package/debian_build_test.sh" "$top"
}

case "${1:-start}" in
    start)
        install_packages
        build_project
        # An empty fare folder means the current one: start among the demo routes.
        cd "$top/assets/routes"
        exec "$build/app/482"
        ;;
    test)
        install_packages
        build_project
        export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        cd "$build"
        ctest --output-on-failure -j"$(nproc)"
        check_package
        ;;
    *)
        echo "usage: $0 start|test" >&2; exit 2 ;;
esac
