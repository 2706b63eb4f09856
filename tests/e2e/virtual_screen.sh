# virtual_screen.sh: what every run of the real game on a virtual screen shares. Sourced by
# the end-to-end scripts: a work folder removed at the end, with the game and any helper the
# script started ($game, $clipboard) stopped; a virtual screen of its own; the game copied into
# a program folder; windows found by their exact titles.

work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    [ -n "${clipboard:-}" ] && kill "$clipboard" 2>/dev/null
    # The screen is gone before the next run may start one: a server still closing could take the new one's socket with it.
    [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap cleanup EXIT

# To stderr, so that it shows also from inside $(...) or with the output sent away.
fail() { { echo "$1"; cat "$work/game.log" 2>/dev/null || true; } >&2; exit 1; }

# A screen of its own, 1280 x 800 unless $1 gives another size (WIDTHxHEIGHT). Xvfb picks a free number itself and tells it only once it
# takes connections, so neither a busy machine nor another run starting at once can race it; a screen that still does
# not answer (another run's server closing at that moment) is replaced.
start_screen() {
    export QT_QPA_PLATFORM=xcb # a real window, whatever the other tests run on
    screen_size=${1:-1280x800}
    local attempt
    for attempt in 1 2 3; do
        start_xvfb "$screen_size" && xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        # It said it was ready, yet nothing answers there: start another.
        kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=
    done
    fail "No virtual screen answered."
}
start_xvfb() {
    local number=$work/display_number fd
    rm -f "$number"
    exec {fd}>"$number"
    # -noreset: the server does not start over each time its last client leaves, so a game started right after
    # another has ended never meets it half-way through.
    Xvfb -displayfd "$fd" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    exec {fd}>&-
    for _ in $(seq 600); do
        grep -q '^[0-9][0-9]*$' "$number" && break
        kill -0 "$xvfb" 2>/dev/null || fail "No virtual screen could be started."
        sleep 0.1
    done
    grep -q '^[0-9][0-9]*$' "$number" || fail "The virtual screen did not start within a minute."
    display=:$(cat "$number")
    export DISPLAY=$display
}

# The program and everything it reads, from the build's folder $1 into the folder $2.
copy_game() {
    cp "$1"/brenmarl "$1"/*.wav "$1"/Marlo.hlp "$1"/about.png "$1"/courses.dat "$2"/
}

# Starts the game copied into folder $1 with the arguments that follow, answers its About box and waits for the main
# window. The titles the desktop shows (_NET_WM_NAME) must be exactly the captions.
start_game_at_docks() {
    local dir=$1 attempt
    shift
    for attempt in 1 2; do
        # A screen that stopped answering between two games is replaced: the game's files are all in $work.
        xdotool getdisplaygeometry >/dev/null 2>&1 || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; start_screen "$screen_size"; }
        (cd / && exec "$dir/brenmarl" "$@") > "$work/game.log" 2>&1 &
        game=$!
        for _ in $(seq 300); do
            find_window 'Marlo.exe - About' >/dev/null && break
            kill -0 "$game" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$game" 2>/dev/null || ! grep -q 'could not connect to display' "$work/game.log" || continue
        break
    done
    wait_for 'Marlo.exe - About' >/dev/null
    sleep 0.5
    xdotool key Return
    wait_for 'Brenmarl - Sailing ' >/dev/null
}

# The id of the window whose title, as the desktop shows it, is exactly $1.
find_window() {
    local w
    for w in $(xdotool search --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}
# Waits up to $2 seconds (30 unless told) for the window titled exactly $1, and gives its id.
wait_for() {
    for _ in $(seq $((${2:-30} * 10))); do find_window "$1" && return 0; sleep 0.1; done
    fail "No window titled exactly '$1'"
}
wait_gone() {
    for _ in $(seq 100); do find_window "$1" >/dev/null || return 0; sleep 0.1; done
    fail "The window '$1' stays open"
}

# Waits up to $1 seconds for the race under way to end at the finish, failing at once if the boat goes out of the race
# or the game ends; gives the id of the dialog that says so.
wait_race_completed() {
    local dialog
    for _ in $(seq $(($1 * 10))); do
        find_window 'Marlo.exe - Out of Race' >/dev/null && fail "The boat went out of the race."
        dialog=$(find_window 'Marlo.exe - Race Completed') && { echo "$dialog"; return 0; }
        kill -0 "$game" 2>/dev/null || fail "The game ended during the race."
        sleep 0.1
    done
    fail "The race was not completed within $1 seconds."
}

# The race under way sailed to the finish with Tab held, within $1 seconds, and the dialog after it
# answered with Continue...: the game is left at the docks.
finish_with_tab_held() {
    sleep 1
    xdotool keydown Tab
    wait_race_completed "$1" >/dev/null
    xdotool keyup Tab
    sleep 0.5
    xdotool key Return # "Continue..."
    wait_gone 'Marlo.exe - Race Completed'
}

# File > Exit at the docks, and the game closed well.
exit_game() {
    sleep 0.5
    xdotool mousemove 19 8 click 1 # File
    sleep 0.5
    xdotool key x # Exit
    wait_game_closed
}

# Waits up to 10 s for the game to close, then says it ended well: fails with $1 if it lives on,
# or with its exit status if that is not 0.
wait_game_closed() {
    local status
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "${1:-The game did not close.}"
    wait "$game" && status=0 || status=$?
    game=
    [ "$status" = 0 ] || fail "The game ended with $status"
}
