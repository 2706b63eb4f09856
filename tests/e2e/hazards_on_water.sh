#!/usr/bin/env bash
# Starts a race of level 68 in the real game on a virtual screen, once in the Arcade Game and
# once in the Racing Simulation, and reads the colours on the water: every kind of flotsam
# and mine shows in the first, none in the second.
set -euo pipefail
bin=$1
work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
export QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

wait_for() { timeout 30 xdotool search --sync --name "^$1\$" >/dev/null || { echo "No window '$1'"; exit 1; }; }

# The colours on the water of a race begun at level 68, as the player would begin it, into
# $work/water<mode>; those of the band the level's title is written in, into $work/title<mode>.
water_colours() {
    local mode=$1 chooser=$2 dir=$work/mode$1
    mkdir -p "$dir"
    cp "$bin"/brenmarl "$bin"/*.wav "$bin"/Marlo.hlp "$bin"/about.png "$bin"/courses.dat "$dir"/
    printf '[Params]\r\nMode=%s\r\nDifficulty=0\r\nCurrent Level=69\r\nSound Effects=0\r\nZoom=100\r\n\r\n[Misc]\r\nrea=69\r\n' "$mode" > "$dir/Marlo.ini"
    (cd / && exec "$dir/brenmarl") > "$dir/game.log" 2>&1 &
    game=$!
    wait_for 'Marlo.exe - About'
    sleep 0.5
    xdotool key Return
    wait_for 'Brenmarl - Sailing '
    sleep 1
    xdotool mousemove 78 8 click 1           # "New Game..." on the menu bar
    wait_for "$chooser"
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
