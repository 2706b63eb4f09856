#!/usr/bin/env bash
# Two copies of the real game in one folder, both running: each plays a game, stops it and
# enters a hi-score, the second knowing nothing of the first's, and both leave. Afterwards
# scores.dat holds both hi-scores.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nDifficulty=0\r\nCurrent Level=1\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
# Hi-scores of 0, so that a game stopped at once makes the table.
for _ in $(seq 30); do printf 'Old\r\n0\r\n'; done > "$work/scores.dat"
start_screen

# Windows shown now; a closed dialog may live on hidden under the same title.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
wait_shown() {
    local w
    for _ in $(seq 300); do w=$(shown "$1") && [ -n "$w" ] && { echo "$w"; return 0; }; sleep 0.1; done
    fail "No window titled '$1' shows"
}
start_copy() { # the log's name; gives the main window's id once the About box is answered
    (cd / && exec "$work/brenmarl") > "$work/$1.log" 2>&1 &
    echo $! > "$work/$1.pid"
    local about
    about=$(wait_shown 'Marlo.exe - About')
    sleep 0.5
    xdotool windowfocus --sync "$about" key Return
    sleep 1
}
# New Game at level 1, stopped at once with Escape, and the hi-score entered under $2.
play_and_enter() {
    xdotool windowraise "$1" windowfocus --sync "$1"
    sleep 0.3
    xdotool key ctrl+n
    xdotool windowfocus --sync "$(wait_shown 'Marlo.exe - Levels')" key Return
    sleep 1
    xdotool windowfocus --sync "$1" key Escape
    xdotool windowfocus --sync "$(wait_shown 'Brenmarl')" key y
    xdotool windowfocus --sync "$(wait_shown 'Marlo.exe - TOP HI-SCORE!')"
    sleep 0.3
    xdotool type --delay 20 "$2"
    xdotool key Return
    sleep 1
}

start_copy a
first=$(shown 'Brenmarl - Sailing ')
start_copy b
second=$(xdotool search --onlyvisible --name '^Brenmarl - Sailing $' | grep -vx "$first" | head -1)
[ -n "$first" ] && [ -n "$second" ] || fail "Two main windows were expected."

play_and_enter "$first" Alice
play_and_enter "$second" Bob
# Both leave by File > Exit, the first to play first: each writes its tables once more.
for copy in a b; do
    window=$first
    [ "$copy" = b ] && window=$second
    xdotool windowraise "$window" windowfocus --sync "$window" key alt+f
    sleep 0.5
    xdotool key x
    pid=$(cat "$work/$copy.pid")
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "Copy $copy did not close."
done

grep -q $'^Alice\r$' "$work/scores.dat" && grep -q $'^Bob\r$' "$work/scores.dat" \
    || { cat -A "$work/scores.dat" | head -8; fail "scores.dat does not hold both copies' hi-scores"; }
echo "1 passed, 0 failed"
