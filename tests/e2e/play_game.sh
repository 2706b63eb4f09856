#!/usr/bin/env bash
# A player's first game, played on a virtual screen by mouse and keyboard: a level picked
# with a click on its highlighted row, a race stopped at once, a hi-score entered with a
# pasted two-line name, and File > Exit while the help is open. Checks the real window
# titles on the way and the files the game leaves.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
# Hi-scores of 0, so that a race stopped at once still makes the table.
for _ in $(seq 30); do printf 'Old\r\n0\r\n'; done > "$work/scores.dat"
# At 100 %, so that the menus are where the clicks go.
printf '[Params]\nZoom=100\n' > "$work/Marlo.ini"

start_screen

start_game_at_docks "$work"

# New Game..., tried again while the game is still starting up.
for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 78 8 click 1
    for _ in $(seq 20); do find_window 'Marlo.exe - Levels' >/dev/null && break 2; sleep 0.1; done
done
levels=$(wait_for 'Marlo.exe - Levels')
eval "$(xdotool getwindowgeometry --shell "$levels")"
sleep 0.5
xdotool mousemove $((X + 60)) $((Y + 31)) click 1 # level 1, the row already highlighted
wait_gone 'Marlo.exe - Levels'

sleep 2 # racing
xdotool mousemove 91 8 click 1 # Stop Racing
wait_for 'Marlo.exe - TOP HI-SCORE!' >/dev/null
printf 'Ann\nBob' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
clipboard=$!
sleep 0.5
xdotool key ctrl+v
sleep 0.5
xdotool key Return
wait_gone 'Marlo.exe - TOP HI-SCORE!'

sleep 0.5
xdotool mousemove 414 8 click 1 # Help, after Zoom
sleep 0.5
xdotool key i # Index...
help=$(wait_for 'Brenmarl Help')
xdotool windowmove "$help" 600 60 # off the menu bar
sleep 0.5
xdotool mousemove 19 8 click 1 # File
sleep 0.5
xdotool key x # Exit
wait_game_closed "The game lives on while its help is open."

# The two lines pasted are the one line the box showed.
expected=$(printf 'Ann Bob\r\n0\r\n'; for _ in $(seq 29); do printf 'Old\r\n0\r\n'; done; echo x)
actual=$(cat "$work/scores.dat"; echo x)
[ "$actual" = "$expected" ] || { echo "scores.dat is not as expected:"; cat -A "$work/scores.dat" | head; exit 1; }
[ "$(grep -c $'\r$' "$work/times.dat")" = 1260 ] || fail "times.dat does not hold 1260 lines"
grep -qx 'rea=1' "$work/Marlo.ini" && grep -qx 'Current Level=1' "$work/Marlo.ini" \
    || { cat -A "$work/Marlo.ini"; fail "Marlo.ini is not as expected"; }
echo "1 passed, 0 failed"
