#!/usr/bin/env bash
# Mode > Course Editor... in the real game: a course of three marks built with clicks on the
# water and the gate button, tried by the autopilot, saved in the player's course file, and
# that file passed by the course checker. The course is then raced from New Race..., where it
# follows the shipped courses, and a demo race finishes it ("brenmarl --demo 71").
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

# Raced from New Race...: the chooser's last row, below the shipped courses.
xdotool windowmove "$editor" 3000 3000 # out of the way of the main window
sleep 0.5
xdotool mousemove 78 8 click 1 # New Race...
chooser=$(wait_for 'Marlo.exe - Courses')
sleep 0.5
xdotool key End Return
wait_gone 'Marlo.exe - Courses'
sleep 1
# Each buoy of the course is drawn where it was placed on the race's water.
import -window root "$work/race.png"
read -r rw rh rx ry < <(/usr/bin/convert "$work/race.png" -fill black +opaque '#00FFFF' -trim -format '%w %h %X %Y\n' info: | tr -d '+')
for place in "40 15" "45 35" "55 55" "45 75" "50 88"; do
    set -- $place
    bx=$(( rx + rw * $1 / 100 - 3 )) by=$(( ry + rh - rh * $2 / 100 - 3 ))
    /usr/bin/convert "$work/race.png" -crop "7x7+$bx+$by" -depth 8 txt:- | grep -qi '#FFFF00' \
        || fail "No buoy of the course at $1 % across, $2 % up the race's water"
done
xdotool mousemove 91 8 click 1 # Stop Racing
sleep 1
xdotool key Return # "Better luck next time!"
sleep 0.5
xdotool mousemove 19 8 click 1 # File
sleep 0.5
xdotool key x # Exit
wait_game_closed

# The demo sails the player's first course to the finish, fast-forwarded with Tab held.
start_game_at_docks "$work" --demo 71
finish_with_tab_held 150
sleep 0.5
xdotool mousemove 19 8 click 1 # File
sleep 0.5
xdotool key x # Exit
wait_game_closed
echo "1 passed, 0 failed"
