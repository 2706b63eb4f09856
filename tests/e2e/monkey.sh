#!/usr/bin/env bash
# Plays the real game on a virtual screen like a careless player for a while: random menu
# commands, clicks and held buttons anywhere in its windows, text of any kind typed into
# whatever box has the focus, dialogs answered or dismissed, and the window resized. The game
# must not crash, and must keep answering its input within a second throughout. A game that
# is closed through File > Exit is started again.
#   monkey.sh BIN_DIR [SECONDS] [SEED]
set -uo pipefail
bin=$1
seconds=${2:-60}
seed=${3:-$RANDOM}
RANDOM=$seed
source "$(dirname "$0")/virtual_screen.sh"
fail() {
    echo "FAIL (seed $seed, after $actions actions, $(( $(date +%s) - started )) s): $1"
    echo "last actions:"; printf '  %s\n' "${recent[@]}"
    echo "game output:"; tail -n 60 "$work/game.log"
    import -display "$display" -window root "$work/last.png" 2>/dev/null && cp "$work/last.png" /tmp/monkey_last_$seed.png
    exit 1
}

copy_game "$bin" "$work"
cp "$bin"/Marlo.ini "$work"/

start_screen

actions=0
starts=0
recent=()
started=$(date +%s)
note() { recent+=("$*"); [ ${#recent[@]} -gt 12 ] && recent=("${recent[@]:1}"); }

start_game() {
    (cd / && exec "$work/brenmarl") >> "$work/game.log" 2>&1 &
    game=$!
    starts=$((starts + 1))
    for _ in $(seq 100); do
        [ -n "$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | head -1)" ] && return
        kill -0 "$game" 2>/dev/null || return
        sleep 0.1
    done
}

# The window user time Qt stamps on a window of the game as it handles a key or a click:
# it moves only when the game's own event loop has taken the input.
user_times() {
    local w
    for w in $(xdotool search --pid "$game" 2>/dev/null); do
        xprop -id "$w" _NET_WM_USER_TIME 2>/dev/null
    done | sort | tr -d '\n'
}
# Gives one of the game's windows the focus and presses Shift, which does nothing in the game;
# true when the game has seen it within a second, or has no window to ask just now.
answers() {
    local target before deadline
    target=$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | tail -1)
    [ -n "$target" ] || return 0
    before=$(user_times)
    xdotool windowfocus "$target" key shift 2>/dev/null || return 0
    deadline=$(( $(date +%s%N) / 1000000 + 1000 ))
    while [ $(( $(date +%s%N) / 1000000 )) -lt "$deadline" ]; do
        [ "$(user_times)" != "$before" ] && return 0
        sleep 0.02
    done
    [ "$(user_times)" != "$before" ]
}

texts=('12' '-5' '0' '99999999999999' '2147483648' '-2147483649' '0x1F' '$7f' ' 42 ' '1e9' '3.5'
       'Ann' '' '%s%n%d' '\\n' 'Ünïcödé' '⛵名前' "'; DROP" 'a	tab' '                                        '
       'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx')
keys=(Return Escape Tab space Up Down Left Right Home End BackSpace Delete ctrl+a ctrl+v alt+f alt+x F1 F10 Page_Up)

random_action() {
    local main w h x y
    main=$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | head -1)
    case $((RANDOM % 12)) in
    0|1) # a menu: open one on the bar, walk down it and choose
        x=$((5 + RANDOM % 260)); note "menu at $x"
        xdotool mousemove "$x" 8 click 1
        sleep 0.2
        for _ in $(seq $((RANDOM % 5))); do xdotool key Down; done
        xdotool key Return ;;
    2|3) # a click anywhere on the screen
        x=$((RANDOM % 1280)); y=$((RANDOM % 800)); note "click $x $y"
        xdotool mousemove "$x" "$y" click 1 ;;
    4) # a held button
        x=$((RANDOM % 1280)); y=$((RANDOM % 800)); h=$((RANDOM % 20)); note "hold $x $y for ${h}00 ms"
        xdotool mousemove "$x" "$y" mousedown 1
        sleep "$(printf '0.%02d' $((h * 5)))"
        xdotool mouseup 1 ;;
    5|6) # text of any kind into whatever has the focus
        w=${texts[$((RANDOM % ${#texts[@]}))]}; note "type '$w'"
        [ $((RANDOM % 2)) = 0 ] && xdotool key ctrl+a
        xdotool type --delay 5 -- "$w"
        [ $((RANDOM % 2)) = 0 ] && xdotool key Return ;;
    7|8) # a key: answers a dialog, moves in a list, or nothing
        w=${keys[$((RANDOM % ${#keys[@]}))]}; note "key $w"
        xdotool key "$w" ;;
    9) # random bytes typed
        w=$(head -c 12 /dev/urandom | base64 | tr -d '\n'); note "type '$w'"
        xdotool type --delay 5 -- "$w" ;;
    10) # a resize
        [ -n "$main" ] || return
        w=$((100 + RANDOM % 1300)); h=$((80 + RANDOM % 900)); note "resize $w x $h"
        xdotool windowsize "$main" "$w" "$h" ;;
    11) # a right or middle click
        x=$((RANDOM % 1280)); y=$((RANDOM % 800)); note "click $((2 + RANDOM % 2)) at $x $y"
        xdotool mousemove "$x" "$y" click $((2 + RANDOM % 2)) ;;
    esac
}

start_game
deadline=$((started + seconds))
while [ "$(date +%s)" -lt "$deadline" ]; do
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game"; status=$?
        [ "$status" = 0 ] || fail "the game ended with status $status"
        note "the game was closed; starting it again"
        start_game
        continue
    fi
    random_action
    actions=$((actions + 1))
    sleep 0.0$((RANDOM % 10))
    if [ $((actions % 5)) = 0 ] && kill -0 "$game" 2>/dev/null && ! answers; then
        sleep 0.5
        kill -0 "$game" 2>/dev/null && ! answers && fail "the game did not answer within a second"
    fi
done
kill -0 "$game" 2>/dev/null || { wait "$game"; status=$?; [ "$status" = 0 ] || fail "the game ended with status $status"; }

# Leave as a player would, through the dialogs and File > Exit, so that a leak check at exit runs.
for _ in $(seq 20); do
    kill -0 "$game" 2>/dev/null || break
    xdotool key Escape; sleep 0.2
    xdotool mousemove 80 8 click 1; sleep 0.3 # Stop Racing, when racing
    xdotool key Return; sleep 0.3
    xdotool mousemove 19 8 click 1; sleep 0.3
    xdotool key x; sleep 0.7
done
if kill -0 "$game" 2>/dev/null; then
    echo "note: the game could not be led to File > Exit; stopping it"
    kill "$game"; wait "$game"
else
    wait "$game"; status=$?
    [ "$status" = 0 ] || fail "the game ended with status $status"
fi
game=
grep -q 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error:' "$work/game.log" && fail "the sanitizers reported"
echo "monkey: seed $seed, $seconds s, $actions actions, $starts starts of the game, no crash, no hang"
