#!/usr/bin/env bash
# "brenmarl --demo 1 --record FILE" on a virtual screen: a click ends the demo a few seconds in,
# File > Exit closes the game, and FILE holds the demo's replay, which sails again with no window
# to exactly where the demo was stopped. The demo's replay is not kept among the player's.
# Then a race sailed to the finish is debriefed from the dialog after it, and its replay watched
# at 16x ("brenmarl --replay FILE") ends with the water exactly as the race left it.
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

# The box of window $1 on the screen, as ImageMagick draws a rectangle: x0,y0 x1,y1.
box_of() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X,$Y $((X + WIDTH)),$((Y + HEIGHT))"
}
# The water of screenshot $1 with the boxes that follow blacked out.
water_of() {
    local picture=$1 box
    shift
    local draw=()
    for box in "$@"; do draw+=(-draw "rectangle $box"); done
    /usr/bin/convert "$picture" -fill black "${draw[@]}" -crop 1080x640+190+24 +repage "$picture.water.png"
}

printf '[Params]\r\nMode=0\r\nDifficulty=1\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_game_at_docks "$work" --demo 1 --record "$work/finished.replay"
sleep 1
xdotool keydown Tab
dialog=$(wait_race_completed 150)
xdotool keyup Tab
sleep 1
import -window root "$work/finish.png"
dialog_box=$(box_of "$dialog")
xdotool key alt+d # Debrief...
debrief=$(wait_for 'Marlo.exe - Race Debrief' 20)
sleep 0.5
xdotool windowfocus --sync "$debrief" key Escape
wait_gone 'Marlo.exe - Race Debrief'
xdotool windowfocus --sync "$dialog" key Return # Continue...
wait_gone 'Marlo.exe - Race Completed'
xdotool mousemove 19 8 click 1
sleep 0.5
xdotool key x
wait_game_closed
[ -s "$work/finished.replay" ] || fail "No replay of the finished race"

start_game_at_docks "$work" --replay "$work/finished.replay"
replay=$(wait_for 'Marlo.exe - Replay')
sleep 0.5
replay_box=$(box_of "$replay")
xdotool windowfocus --sync "$replay" key alt+6 # 16x
water_of "$work/finish.png" "$dialog_box" "$replay_box"
ended=
for _ in $(seq 120); do
    sleep 0.5
    import -window root "$work/watched.png"
    water_of "$work/watched.png" "$dialog_box" "$replay_box"
    if [ "$(/usr/bin/compare -metric AE "$work/finish.png.water.png" "$work/watched.png.water.png" null: 2>&1)" = 0 ]; then
        ended=yes
        break
    fi
done
[ -n "$ended" ] || fail "The replay at 16x did not end with the water as the race left it"
xdotool windowfocus --sync "$replay" key alt+d # its debrief
wait_for 'Marlo.exe - Race Debrief' 20 >/dev/null
xdotool key Escape
wait_gone 'Marlo.exe - Race Debrief'
xdotool windowfocus --sync "$replay" key alt+c # Close: back at the docks
wait_gone 'Marlo.exe - Replay'
xdotool mousemove 19 8 click 1
sleep 0.5
xdotool key x
wait_game_closed
[ ! -e "$work/replays" ] || fail "Watching a replay recorded a race: $(ls "$work/replays")"
echo "1 passed, 0 failed"
