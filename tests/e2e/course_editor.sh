#!/usr/bin/env bash
# Mode > Course Editor... in the real game: a course of three marks built with clicks on the
# water and the gate button, tried by the autopilot, saved in the player's course file, and
# that file passed by the course checker.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"
start_screen
copy_game "$bin" "$work"
printf '[Params]\r\nMode=1\r\nDifficulty=0\r\nCurrent Level=1\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_game_at_docks "$work"
sleep 1
xdotool key alt+m
sleep 0.5
xdotool key e
editor=$(wait_for 'Marlo.exe - Course Editor')
sleep 1

# The water is the aqua part of the window: its box in the window's pixels.
import -window "$editor" "$work/editor.png"
read -r w h x y < <(/usr/bin/convert "$work/editor.png" -fill black +opaque '#00FFFF' -trim -format '%w %h %X %Y\n' info: | tr -d '+')
[ "$w" -gt 200 ] && [ "$h" -gt 100 ] || fail "No water in the editor: ${w}x${h}"
# The water keeps the game's proportions.
ratio=$(( w * 1000 / h ))
[ "$ratio" -gt 1880 ] && [ "$ratio" -lt 1980 ] || fail "The water is ${w}x${h}, not in the game's proportions"

# The start, three marks and the finish, each a buoy placed with a click and a gate added on it.
for place in "40 15" "45 35" "55 55" "45 75" "50 88"; do
    set -- $place
    xdotool mousemove --window "$editor" $(( x + w * $1 / 100 )) $(( y + h - h * $2 / 100 )) click 1
    sleep 0.3
    xdotool key alt+a
    sleep 0.3
done
xdotool key alt+t
sleep 2
xdotool key alt+s
sleep 1
wait_for 'Marlo.exe - Course Editor' >/dev/null # saved: no mark of unsaved work
[ -s "$work/mycourses.dat" ] || fail "No course file was saved"
[ "$(sed -n 2p "$work/mycourses.dat")" = 5 ] || fail "Not five buoys saved: $(cat "$work/mycourses.dat")"
"$bin"/brenmarl_course_checker --courses "$work/mycourses.dat" > "$work/verdict.txt" \
    || fail "The course saved does not finish: $(cat "$work/verdict.txt")"
echo "1 passed, 0 failed"
