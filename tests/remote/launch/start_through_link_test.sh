#!/usr/bin/env bash
# start_through_link_test.sh 482 MODULE
# 482 started through a symbolic link in another folder, from an empty
# working folder, with the web panel kept switched on in a fresh
# configuration folder: it finds MODULE from its own folder, loads it, and
# answers on the kept port with the page.
set -u
program=$1 module=$2
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/bin" "$work/empty" "$work/config/lumica482"
ln -s "$program" "$work/bin/482"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'enabled=1\nport=%s\naddress=127.0.0.1\n' "$port" >"$work/config/lumica482/webpanel.ini"

(cd "$work/empty" && HOME=$work XDG_CONFIG_HOME=$work/config exec "$work/bin/482" >"$work/482.log" 2>&1) &
pid=$!

# The status and the page, as a browser asks for it; fails while nothing listens.
page() {
    python3 - "$port" <<'EOF_PAGE'
import http.client, sys
connection = http.client.HTTPConnection("127.0.0.1", int(sys.argv[1]), timeout=10)
connection.request("GET", "/")
response = connection.getresponse()
print(response.status)
print(response.read().decode())
EOF_PAGE
}
answer=
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    answer=$(page 2>/dev/null) && [ -n "$answer" ] && break
    sleep 0.1
done
if [ -z "$answer" ]; then
    fail "nothing answered on port $port; the program said: $(cat "$work/482.log")"
else
    [ "$(head -n1 <<<"$answer")" = 200 ] || fail "the page was not served: $(head -n1 <<<"$answer")"
    grep -q 'panel.js' <<<"$answer" || fail "the answer is not the web panel's page"
    grep -qF "$(readlink -f "$module")" "/proc/$pid/maps" || fail "$module is not what was loaded"
fi

[ "$failures" -eq 0 ] && echo "started through a link: the web panel answered"
exit $((failures > 0))
