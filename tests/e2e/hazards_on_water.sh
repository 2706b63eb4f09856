#!/usr/bin/env bash
# Starts a race of level 68 in the real game on a virtual screen, once in the Arcade Game and
# once in the Racing Simulation, and reads the colours on the water: every kind of flotsam
# and mine shows in the first, none in the second.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"
start_screen

# The colours on the water of a race begun at level 68, as the player would begin it, into
# $work/water<mode>; those of the band the level's title is written in, into $work/title<mode>.
water_colours() {
    local mode=$1 chooser=$2 dir=$work/mode$1
    mkdir -p "$dir"
    copy_game "$bin" "$dir"
    printf '[Params]\r\nMode=%s\r\nDifficulty=0\r\nCurrent Level=69\r\nSound Effects=0\r\nZoom=100\r\n\r\n[Misc]\r\nrea=69\r\n' "$mode" > "$dir/Marlo.ini"
    start_game_at_docks "$dir"
    sleep 1
    xdotool mousemove 78 8 click 1           # "New Game..." on the menu bar
    wait_for "$chooser" >/dev/null
    sleep 0.5
    xdotool key Up                            # a new row chosen by keyboard starts level 68
    sleep 2
    import -window root "$dir/race.png"
    kill "$game"; wait "$game" 2>/dev/null || true
    game=
    # The water: right of the information panel, between the menu bar and the instruments.
    /usr/bin/convert "$dir/race.png" -crop 1095x665+185+19 +repage -unique-colors txt:- | awk 'NR > 1 {print $3}' > "$work/water$mode"
    /usr/bin/convert "$dir/race.png" -crop 1095x34+185+19 +repage -unique-colors txt:- | awk 'NR > 1 {print $3}' > "$work/title$mode"
}

water_colours 0 'Marlo.exe - Levels'
water_colours 1 'Marlo.exe - Courses'
arcade=$(cat "$work/water0")
racing=$(cat "$work/water1")
for mode in 0 1; do
    grep -qx '#FF0000' "$work/title$mode" || { echo "No race began in mode $mode: no title on the water"; exit 1; }
done
# Straw blue, bottle and dinghy green, carton purple, fuel can olive, tyre and mines black,
# the grey pens of cans, chests, dinghies and contact mines.
failed=0
for colour in '#0000FF' '#008000' '#800080' '#808000' '#000000' '#808080'; do
    grep -qx "$colour" <<<"$arcade" || { echo "No $colour on the Arcade water"; failed=1; }
    grep -qx "$colour" <<<"$racing" && { echo "$colour on the Racing Simulation water"; failed=1; }
done
[ "$failed" = 0 ] || { echo "Arcade: $arcade"; echo "Racing: $racing"; exit 1; }
echo "1 passed, 0 failed"
