#!/usr/bin/env bash
# A new player's first hour on a 1920 x 1080 screen at the automatic zoom, by keyboard: the
# sailing aids seen on the screen and gone without a trace; ten quick taps of Right, each a
# step of the tiller; Escape asking before it ends a game; a boat left alone at levels 1 to 3
# still racing after half a minute, sailed with Tab held; the help and the Boat Speeds
# windows inside the screen.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nDifficulty=0\r\nCurrent Level=1\r\nSound Effects=0\r\n\r\n[Misc]\r\nrea=3\r\n' > "$work/Marlo.ini"
# Hi-scores no stopped race can reach, so that no name is asked for.
for _ in $(seq 30); do printf 'Old\r\n99999\r\n'; done > "$work/scores.dat"
start_screen 1920x1080
start_game_at_docks "$work"
main=$(find_window 'Brenmarl - Sailing ')

inside_screen() { # window id, what it is
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] \
        || fail "$2 lies outside the screen: ${WIDTH}x${HEIGHT} at $X,$Y"
}
focus_water() { xdotool mousemove 1400 600 click 1; sleep 0.3; }
shot() { sleep 0.7; import -window root "$work/$1.png"; }
pixels_apart() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
# Shown now: a dialog may outlive its showing as a hidden window of the same title.
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_shown() {
    for _ in $(seq 100); do shown "$1" && return 0; sleep 0.1; done
    fail "No window titled '$1' shows"
}
racing() { ! shown 'Marlo.exe - Out of Race'; }
# Mode > Sailing Aids, the menu's last item.
toggle_aids() { focus_water; xdotool key alt+m; sleep 0.5; xdotool key Up Return; }
# New Game... at the level that many rows down the chooser.
new_game_at_row() {
    focus_water
    xdotool key ctrl+n
    wait_for 'Marlo.exe - Levels' >/dev/null
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    wait_gone 'Marlo.exe - Levels'
    focus_water
}
stop_racing() {
    focus_water
    xdotool key Escape
    wait_shown 'Brenmarl'
    sleep 0.3
    xdotool key y
    sleep 1
    wait_shown 'Brenmarl' # "Better luck next time!"
    xdotool key Return
    sleep 0.5
    shown 'Brenmarl' && fail "The game's end stays on the screen."
    return 0
}

inside_screen "$main" "The main window"

# The aids at the docks: the way round the first gates; off again, not a pixel left.
shot docks_plain
toggle_aids
shot docks_aids
toggle_aids
shot docks_again
changed=$(pixels_apart docks_plain docks_aids)
[ "$changed" -gt 50 ] || fail "The sailing aids changed only $changed pixels of the screen."
[ "$(pixels_apart docks_plain docks_again)" = 0 ] || fail "The sailing aids left a trace once turned off."
grep -q $'^SailingAids=0\r$' "$work/Marlo.ini" || fail "Marlo.ini does not keep the aids' choice."

# Ten taps of Right 50 ms apart, each one step of the tiller, read back from its box.
new_game_at_row 0
for _ in $(seq 10); do xdotool key Right; sleep 0.05; done
sleep 0.5
xdotool mousemove 749 1038 click 1 # the Tiller box
sleep 0.3
xdotool key ctrl+a ctrl+c
sleep 0.3
tiller=$(timeout 5 xclip -o -selection clipboard)
[ "$tiller" = 340 ] || fail "Ten taps of Right took the tiller from 330 to $tiller."
xdotool key Return # the arrows back to the boat

# Escape asks first; No sails on.
focus_water
xdotool key Escape
wait_shown 'Brenmarl'
sleep 0.3
xdotool key n
sleep 0.5
racing || fail "No to Escape's question did not sail on."
stop_racing

# Left alone from the start, at 4x with Tab held: 8 s are 32 s of the race, and 3 more.
for row in 0 1 2; do
    new_game_at_row "$row"
    xdotool keydown Tab
    sleep 8
    xdotool keyup Tab
    sleep 3 # the wait before a race's end is told
    racing || fail "A boat left alone at level $((row + 1)) was out of the race within 32 s."
    stop_racing
done

# The help and the Boat Speeds, whole on the screen.
focus_water
xdotool key F1
inside_screen "$(wait_for 'Brenmarl Help')" "The help"
focus_water
xdotool key alt+h
sleep 0.5
xdotool key b
inside_screen "$(wait_for 'Marlo.exe - Boat Speeds')" "The Boat Speeds window"

focus_water
xdotool key alt+f
sleep 0.5
xdotool key x
wait_game_closed
echo "1 passed, 0 failed"
