#!/usr/bin/env bash
# Starts the real game on a virtual screen with three saved games, loads the one with the
# eight-digit score through the Load Game dialog, stops the race it starts, enters the hi-score
# and leaves by File > Exit. The files it leaves tell the level, difficulty, sound and score the
# loaded game went on with; the saved games are left byte for byte as they were.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
# At Easy in the Racing Simulation with sound on: the load must change all three.
printf '[Params]\r\nMode=1\r\nDifficulty=0\r\nCurrent Level=3\r\nSound Effects=1\r\nZoom=100\r\n' > "$work/Marlo.ini"
# The first game in the old layout, the second with a score too wide for its old field.
printf '3\r\nClub race\r\n  3   12500   4  0  1\r\nBig one\r\n  5 12345678   9  2  0\r\nThird\r\n  2     500  20  1  1\r\n' \
    > "$work/games.dat"
cp "$work/games.dat" "$work/games.dat.orig"

start_screen

start_game_at_docks "$work"

# File > Load Game..., tried again while the game is still starting up.
dialog=
for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 19 8 click 1 # the File menu, top left of the full-screen window
    sleep 0.5
    xdotool key l                  # &Load Game...
    dialog=$(timeout 3 xdotool search --sync --name 'Marlo.exe - Load Game' 2>/dev/null | head -1 || true)
    [ -n "$dialog" ] && break
done
[ -n "$dialog" ] || fail "The Load Game dialog did not open."
sleep 0.5
xdotool mousemove --window "$dialog" 60 21 click 1 # the second row; rows are 13 pixels high
sleep 0.3
xdotool mousemove --window "$dialog" 41 140 click 1 # OK
wait_for 'Brenmarl - Sailing "Big one"' >/dev/null

# Stop Racing, beside Pause in the race's menu bar; the score makes the top hi-score.
sleep 1
entry=
for _ in $(seq 5); do
    xdotool mousemove 80 8 click 1
    entry=$(timeout 3 xdotool search --sync --name 'Marlo.exe - TOP HI-SCORE!' 2>/dev/null | head -1 || true)
    [ -n "$entry" ] && break
done
[ -n "$entry" ] || fail "Stopping the loaded game asked for no hi-score."
sleep 0.5
xdotool type --delay 20 'Loaded'
xdotool key Return

for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 19 8 click 1
    sleep 0.5
    xdotool key x # E&xit
    for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || break
done
if kill -0 "$game" 2>/dev/null; then fail "The game did not close."; fi
wait "$game" && status=0 || status=$?
game=
[ "$status" = 0 ] || fail "The game ended with $status"

failed=0
check() { [ "$2" = "$3" ] || { echo "$1: expected $(printf %q "$3"), got $(printf %q "$2")"; failed=1; }; }
ini=$(cat "$work/Marlo.ini")
check "Marlo.ini" "$ini" $'[Params]\r\nMode=0\r\nDifficulty=2\r\nCurrent Level=10\r\nSound Effects=0\r\nZoom=100\r\n\r\n[Misc]\r\nrea=10\r'
# The Hard list is the third of ten entries each: its first entry holds the loaded score.
check "the top Hard hi-score" "$(sed -n '41,42p' "$work/scores.dat")" $'Loaded\r\n12345678\r'
cmp "$work/games.dat" "$work/games.dat.orig" || { echo "games.dat changed"; failed=1; }
[ "$failed" = 0 ] || { cat "$work/game.log"; exit 1; }
echo "1 passed, 0 failed"
