#!/usr/bin/env bash
# "brenmarl --demo 1 --rivals 3 --skill expert" on a virtual screen: after the About dialog's
# OK the autopilot sails course 1 in the real window to the finish against three rivals, each
# seen on the water in its own colour; the between-races dialog says so with the finishing
# order, and its "Continue..." leads back to the docks. The demo leaves the mode, the level,
# the levels reached, the rivals and the best times as they were; F1 then opens the help, and
# File > Exit ends.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
settings=$'[Params]\r\nMode=0\r\nDifficulty=0\r\nCurrent Level=4\r\nSound Effects=0\r\nZoom=100\r\n\r\n[Misc]\r\nrea=4\r\n'
printf '%s' "$settings" > "$work/Marlo.ini"
start_screen

start_game_at_docks "$work" --demo 1 --rivals 3 --skill expert

# The rivals' colours on the water, a few seconds after the gun.
rival_colours=(FF5000 D200D2 008C00)
for _ in $(seq 60); do
    shot=$(import -window root -crop 1095x684+185+19 -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | sort -u)
    seen=0
    for c in "${rival_colours[@]}"; do grep -q "#$c" <<<"$shot" && seen=$((seen + 1)); done
    [ "$seen" = 3 ] && break
    kill -0 "$game" 2>/dev/null || fail "The game ended during the demo."
    sleep 0.2
done
[ "$seen" = 3 ] || fail "The three rivals' colours are not all on the water"

# Up to 89 seconds to the cannon, then the race itself.
dialog=$(wait_race_completed 360)
sleep 0.5
# The finishing order, copied from the dialog as a player may copy it.
xdotool mousemove --window "$dialog" 140 66 click 1
sleep 0.3
xdotool key ctrl+a ctrl+c
sleep 0.3
order=$(timeout 5 xclip -o -selection clipboard || true)
echo "$order"
[ "$(wc -l <<<"$order")" = 4 ] || fail "The order lists $(wc -l <<<"$order") boats, not 4"
for boat in 'The demo' '#1' '#2' '#3'; do
    grep -Eq "^([0-9]\. )?$boat  " <<<"$order" || fail "$boat is not in the finishing order"
done
grep -q '^1\. ' <<<"$order" && grep -q '^2\. ' <<<"$order" \
    || fail "Expert rivals finish within seconds of the demo's boat: at least two boats have times"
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
wait_game_closed

actual=$(cat "$work/Marlo.ini"; echo x)
[ "${actual%x}" = "$settings" ] || { echo "Marlo.ini is not as it was:"; cat -A "$work/Marlo.ini"; exit 1; }
[ "$(grep -c $'^59940\r$' "$work/times.dat")" = 630 ] && [ "$(grep -vc -e $'^59940\r$' -e $'^Joe Bloggs\r$' "$work/times.dat")" = 0 ] \
    || { head "$work/times.dat"; fail "times.dat holds a time of the demo"; }
echo "1 passed, 0 failed"
