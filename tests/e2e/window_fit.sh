#!/usr/bin/env bash
# On the small screens players have, under a window manager that draws a title bar, the main
# window at the automatic zoom lies wholly on the screen at the docks and in a race, frame
# included, and so does the course editor.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"

# The window's frame as the desktop draws it, inside the screen.
framed_inside() { # window id, what it is
    local info x y w h l r t b
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ "$t" -gt 0 ] || fail "$2 has no title bar to count"
    [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le "$screen_w" ] && [ $((y + h + b)) -le "$screen_h" ] \
        || fail "$2 at $size: ${w}x${h} at $x,$y with a frame of $l $r $t $b lies past the screen"
}
focus_water() { xdotool mousemove $((screen_w / 2)) $((screen_h / 2)) click 1; sleep 0.3; }

for size in 1366x768 1280x800; do
    screen_w=${size%x*}
    screen_h=${size#*x}
    printf '[Params]\r\nMode=1\r\nDifficulty=0\r\nCurrent Level=1\r\nSound Effects=0\r\n' > "$work/Marlo.ini"
    start_screen "$size"
    openbox > /dev/null 2>&1 &
    wm=$!
    sleep 1
    start_game_at_docks "$work"
    sleep 2
    main=$(find_window 'Brenmarl - Sailing ')
    framed_inside "$main" "The main window at the docks"

    focus_water
    xdotool key ctrl+n
    wait_for 'Marlo.exe - Courses' >/dev/null
    sleep 0.5
    xdotool key Return
    wait_gone 'Marlo.exe - Courses'
    sleep 3
    framed_inside "$main" "The main window in a race"
    focus_water
    xdotool key Escape
    sleep 0.5
    xdotool key y
    sleep 1
    xdotool key Return # "Better luck next time!"
    sleep 1

    focus_water
    xdotool key alt+m
    sleep 0.5
    xdotool key e
    framed_inside "$(wait_for 'Marlo.exe - Course Editor')" "The course editor"

    kill "$game" "$wm" 2>/dev/null
    wait "$game" "$wm" 2>/dev/null || true
    game=
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
echo "1 passed, 0 failed"
