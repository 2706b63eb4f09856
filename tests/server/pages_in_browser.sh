#!/usr/bin/env bash
# The server's pages in a real browser: races sent to a fresh server, then the front page, a
# board and a run's page read by headless Chromium, each page's DOM checked and a screenshot
# of it taken at a phone's width and a desktop's, into $4 for a person to look at.
# Usage: pages_in_browser.sh BIN_DIR TOOLS_DIR DATA_DIR SHOTS_DIR
set -euo pipefail
bin=$1 tools=$2 data=$3 shots=$4
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tools/brenmarl_sample_races" "$data" "$work" 3 >/dev/null
"$bin/brenmarl-server" --db "$work/boards.sqlite" --listen 127.0.0.1:0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q serving "$work/server.out" && break; sleep 0.1; done
url=$(sed -n 's/.*serving \(http:[^ ]*\) .*/\1/p' "$work/server.out")
[ -n "$url" ] || fail "the server did not start: $(cat "$work/server.out")"

send() { # FILE NAME TOKEN -> the status
    curl -s -o "$work/answer" -w '%{http_code}' -X POST --data-binary "@$1" -H 'Content-Type: application/octet-stream' \
         -H "X-Brenmarl-Name: $2" -H "X-Brenmarl-Token: $3" "${url}api/races"
}
[ "$(send "$work/good-0.replay" '<script>alert(1)</script> & Co' token-of-the-first-player)" = 201 ] || fail "$(cat "$work/answer")"
[ "$(send "$work/good-1.replay" 'Zoë ⛵' token-of-the-second-player)" = 201 ] || fail "$(cat "$work/answer")"
[ "$(send "$work/own.replay" 'Zoë ⛵' token-of-the-second-player)" = 201 ] || fail "$(cat "$work/answer")"
board=$(sed -n 's/.*"board": "\([^"]*\)".*/\1/p' "$work/answer")
[ "$(send "$work/good-0.replay" 'Zoë ⛵' token-of-the-second-player)" = 409 ] || fail "a copy of another's run: $(cat "$work/answer")"
first_board=$(curl -s "${url}" | grep -o '/boards/[0-9]*/[a-z]*' | head -1)

browser() {
    timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$(mktemp -d -p "$work")" --hide-scrollbars "$@" 2>/dev/null
}
mkdir -p "$shots"
check_page() { # NAME SHOTS PATH PATTERN... (SHOTS: yes for a screenshot at each width)
    local name=$1 shots_too=$2 path=$3
    shift 3
    browser --dump-dom "${url}${path#/}" >"$work/$name.html" || fail "$name: the browser failed"
    for pattern in "$@"; do
        grep -q -- "$pattern" "$work/$name.html" || fail "$name: no '$pattern' in the page"
    done
    # Nothing the players wrote runs as a script; no page has one of its own.
    ! grep -qi '<script' "$work/$name.html" || fail "$name: a script in the page"
    [ "$shots_too" = yes ] || return 0
    browser --screenshot="$shots/$name-phone.png" --window-size=390,844 "${url}${path#/}" >/dev/null
    browser --screenshot="$shots/$name-desktop.png" --window-size=1280,900 "${url}${path#/}" >/dev/null
    [ -s "$shots/$name-phone.png" ] && [ -s "$shots/$name-desktop.png" ] || fail "$name: no screenshot"
}
check_page front yes / 'name="viewport"' 'Brenmarl boards' "$first_board" 'Round &lt;b&gt;one&lt;/b&gt; &amp; "home"'
check_page board yes "$first_board" '&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co' 'href="/runs/1"' '/api/runs/1/replay'
check_page run yes /runs/1 '<svg' '<polyline' '<circle' 'Legs' 'kn</td>' 'Download the replay'
check_page own_board no "/boards/$board" 'Zoë ⛵' 'Round &lt;b&gt;one&lt;/b&gt;'
check_page missing no /runs/999 'Not found'
# Stopped as a service manager stops it: a clean end, and nothing for the sanitizers to say.
kill "$server_pid"
rc=0
wait "$server_pid" || rc=$?
server_pid=
[ "$rc" = 0 ] || fail "the server ended with $rc: $(tail -20 "$work/server.out")"
echo "The pages read in the browser; screenshots in $shots"
