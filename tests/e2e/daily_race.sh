#!/usr/bin/env bash
# "brenmarl --daily YESTERDAY --demo --record FILE" on a virtual screen: the autopilot sails
# that day's race to the finish with Tab held; its replay, kept as the demo ends, sails again
# to the same end with --verify-replay, which names the day's race.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nDifficulty=1\r\nCurrent Level=4\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_screen

# Yesterday's: a day the game still offers, and not today's, which --daily gives unnamed.
day=$(date -u -d yesterday +%F)
start_game_at_docks "$work" --daily "$day" --demo --record "$work/day.replay"
finish_with_tab_held 360
exit_game

[ -s "$work/day.replay" ] || fail "No replay was kept of the day's race"
verified=$("$work/brenmarl" --verify-replay "$work/day.replay") || fail "--verify-replay refused the day's race: $verified"
grep -q "^\"Daily Race $day\" Racing Simulation, Medium: finished in .*; reached the recorded end exactly\$" <<<"$verified" \
    || fail "--verify-replay says: $verified"
echo "1 passed, 0 failed"
