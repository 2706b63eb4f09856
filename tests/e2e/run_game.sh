#!/usr/bin/env bash
# Starts the real game from a program folder of its own on a virtual screen, answers the
# About dialog, leaves by File > Exit and checks the settings it wrote.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"

copy_game "$bin" "$work"
printf '; kept\r\n[Params]\r\nMode=7\r\nDifficulty=0x2\r\nCurrent Level=999\r\nZoom=100\r\n' > "$work/Marlo.ini"

start_screen

start_game_at_docks "$work"
# File > Exit, tried again while the game is still starting up.
for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 19 8 click 1   # the File menu, top left of the full-screen window
    sleep 0.5
    xdotool key x                     # E&xit
    for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || break
done
if kill -0 "$game" 2>/dev/null; then echo "The game did not close."; exit 1; fi
wait "$game" && status=0 || status=$?
game=
[ "$status" = 0 ] || { echo "The game ended with $status"; cat "$work/game.log"; exit 1; }

expected=$'; kept\r\n[Params]\r\nMode=1\r\nDifficulty=2\r\nCurrent Level=70\r\nZoom=100\r\nSound Effects=1\r\n\r\n[Misc]\r\nrea=1\r\n'
actual=$(cat "$work/Marlo.ini"; echo x)
if [ "${actual%x}" != "$expected" ]; then
    echo "Marlo.ini is not as expected:"; cat -A "$work/Marlo.ini"; exit 1
fi
echo "1 passed, 0 failed"
