#!/usr/bin/env bash
# Under a window manager that puts a title bar on the window, "brenmarl --demo 1" comes up
# as a plain start does: maximised under the title bar, not pinned to the whole screen by a
# race that began before the desktop had placed the window.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '[Params]\r\nMode=0\r\nSound Effects=0\r\nZoom=100\r\n' > "$work/Marlo.ini"
start_screen
openbox > /dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; cleanup' EXIT
sleep 1

# The main window's place and size as the desktop shows it, a few seconds after the start.
placed() {
    start_game_at_docks "$work" "$@"
    sleep 3
    xwininfo -id "$(find_window 'Brenmarl - Sailing ')" | grep -E 'Absolute|Width|Height' | tr -s ' '
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=
}
plain=$(placed)
demo=$(placed --demo 1)
[ "$demo" = "$plain" ] || fail "With --demo the window is placed otherwise: $(echo $demo) instead of $(echo $plain)"
echo "1 passed, 0 failed"
