#!/usr/bin/env bash
# "brenmarl --demo 1" on a virtual screen: after the About dialog's OK the autopilot sails
# course 1 in the real window to the finish, the between-races dialog says so, and its
# "Continue..." leads back to the docks. The demo leaves the mode, the level, the levels
# reached and the best times as they were; F1 then opens the help, and File > Exit ends.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
settings=$'[Params]\r\nMode=0\r\nDifficulty=0\r\nCurrent Level=4\r\nSound Effects=0\r\nZoom=100\r\n\r\n[Misc]\r\nrea=4\r\n'
printf '%s' "$settings" > "$work/Marlo.ini"
start_screen

start_game_at_docks "$work" --demo 1

# Up to 89 seconds to the cannon, then the race itself.
for _ in $(seq 3600); do
    find_window 'Marlo.exe - Out of Race' >/dev/null && fail "The demo's boat went out of the race."
    find_window 'Marlo.exe - Race Completed' >/dev/null && break
    kill -0 "$game" 2>/dev/null || fail "The game ended during the demo."
    sleep 0.1
done
wait_for 'Marlo.exe - Race Completed' 1 >/dev/null
sleep 0.5
xdotool key Return # "Continue..."
wait_gone 'Marlo.exe - Race Completed'

sleep 1
xdotool mousemove 90 300 click 1 # the information panel, for the keyboard's focus
sleep 0.5
xdotool key F1 # at the docks, the help
help=$(wait_for 'Brenmarl Help')
xdotool windowmove "$help" 600 60 # off the menu bar
sleep 0.5
xdotool mousemove 19 8 click 1 # File
sleep 0.5
xdotool key x # Exit
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "The game did not close."
wait "$game" && status=0 || status=$?
game=
[ "$status" = 0 ] || fail "The game ended with $status"

actual=$(cat "$work/Marlo.ini"; echo x)
[ "${actual%x}" = "$settings" ] || { echo "Marlo.ini is not as it was:"; cat -A "$work/Marlo.ini"; exit 1; }
[ "$(grep -c $'^59940\r$' "$work/times.dat")" = 630 ] && [ "$(grep -vc -e $'^59940\r$' -e $'^Joe Bloggs\r$' "$work/times.dat")" = 0 ] \
    || { head "$work/times.dat"; fail "times.dat holds a time of the demo"; }
echo "1 passed, 0 failed"
