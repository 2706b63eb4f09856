#!/usr/bin/env bash
# "brenmarl --demo 1 --record FILE" on a virtual screen: a click ends the demo a few seconds in,
# File > Exit closes the game, and FILE holds the demo's replay, which sails again with no window
# to exactly where the demo was stopped. The demo's replay is not kept among the player's.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nDifficulty=0\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_screen

start_game_at_docks "$work" --demo 1 --record "$work/demo.replay"
sleep 5
xdotool mousemove 600 300 click 1 # on the water: the demo ends
for _ in $(seq 50); do [ -s "$work/demo.replay" ] && break; sleep 0.1; done
[ -s "$work/demo.replay" ] || fail "No replay of the demo in $work/demo.replay"
xdotool mousemove 19 8 click 1 # File
sleep 0.5
xdotool key x # Exit
wait_game_closed
[ ! -e "$work/replays" ] || fail "The demo's replay was kept among the player's: $(ls "$work/replays")"

status=0
out=$("$work/brenmarl" --verify-replay "$work/demo.replay" 2>&1) || status=$?
[ "$status" = 0 ] || fail "--verify-replay ended with $status: $out"
grep -Eqx '"1\. First time out in the dinghy\." Racing Simulation, Easy: stopped after -?[0-9]+:[0-9]{2}; reached the recorded end exactly' <<<"$out" \
    || fail "--verify-replay printed: $out"
echo "1 passed, 0 failed"
