#!/usr/bin/env bash
# Help > Boat Speeds... in the real game opens the polar diagram beside it: its window by its
# title, with the three difficulties' curves drawn in it.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"
start_screen
copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nDifficulty=2\r\nCurrent Level=1\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_game_at_docks "$work"
sleep 1
xdotool key alt+h
sleep 0.5
xdotool key b
window=$(wait_for 'Marlo.exe - Boat Speeds')
sleep 1
import -window "$window" "$work/speeds.png"
colours=$(/usr/bin/convert "$work/speeds.png" -unique-colors txt:- | awk 'NR > 1 {print $3}')
for colour in '#1F6FC0' '#209940' '#D03030'; do # Easy, Medium, Hard
    grep -qx "$colour" <<<"$colours" || fail "No curve in $colour in the Boat Speeds window"
done
echo "1 passed, 0 failed"
