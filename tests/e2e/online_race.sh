#!/usr/bin/env bash
# The game on a leaderboard server of its own, on SQLite. The day's race, sailed by the demo with
# Tab held while the server is stopped, is kept on disc; once the server is back it is sent,
# ranked, shown on the server's board and page and in the game's board window, from which the
# player races against it; a second player fetches that run and races against it from a file.
set -euo pipefail
bin=$1
source "$(dirname "$0")/virtual_screen.sh"
day=$(date -u -d yesterday +%F)
server_pid=
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; cleanup' EXIT

start_server() {
    "$bin/brenmarl-server" --db "$work/boards.sqlite" --listen "127.0.0.1:${port:-0}" --rank-demo-races >"$work/server.out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do grep -q serving "$work/server.out" && break; sleep 0.1; done
    url=$(sed -n 's/.*serving \(http:[^ ]*\) .*/\1/p' "$work/server.out")
    [ -n "$url" ] || fail "The server did not start: $(cat "$work/server.out")"
    port=$(sed -n 's/.*:\([0-9]*\)\/$/\1/p' <<<"$url")
}
stop_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=; }

# A player's folder, online under a name.
player() {
    mkdir -p "$1"
    copy_game "$bin" "$1"
    printf '[Params]\r\nMode=1\r\nDifficulty=1\r\nCurrent Level=4\r\nSound Effects=0\r\nZoom=100\r\n[Online]\r\nSend=1\r\nName=%s\r\n' "$2" >"$1/Marlo.ini"
}
unsent() { find "$1/unsent" -type f 2>/dev/null | wc -l; }
wait_all_sent() {
    for _ in $(seq 150); do [ "$(unsent "$1")" = 0 ] && return 0; sleep 0.2; done
    fail "Races are still waiting to be sent from $1: $(ls "$1/unsent")"
}
# The demo sails a day's race with Tab held; the game is left at the docks.
demo_of_day() {
    start_game_at_docks "$1" --daily "$2" --demo --record "$1/$2.replay" --server "$url"
    finish_with_tab_held 360
}

start_screen
start_server
stop_server
player "$work/ann" "Ann"

# The server away: the race is kept, and goes when the game next finds the server.
demo_of_day "$work/ann" "$day"
sleep 1
[ "$(unsent "$work/ann")" = 1 ] || fail "The race sailed while the server was away was not kept"
exit_game
start_server
start_game_at_docks "$work/ann" --daily "$day" --server "$url"
wait_all_sent "$work/ann"
sleep 1
xdotool mousemove 91 8 click 1 # Stop Racing: Ann only came for the board
sleep 1
xdotool key Return # "Better luck next time!"

# Ranked on the day's board and on the server's page.
board=$(curl -s "${url}api/boards/daily-$day/medium")
grep -q '"name": "Ann"' <<<"$board" || fail "The day's board has no run of Ann's: $board"
grep -q '"count": 1' <<<"$board" || fail "The day's board: $board"
id=$(sed -n 's/.*"id": \([0-9]*\).*/\1/p' <<<"$board" | head -1)
curl -s "${url}boards/daily-$day/medium" | grep -q 'Ann' || fail "The server's page of the day's board does not show Ann"

# The game's own board of the day's race, opened from the Mode menu; from it, Ann races her own
# run.
xdotool windowfocus --sync "$(find_window 'Brenmarl - Sailing ')" key alt+m
sleep 0.5
xdotool key l
board_window=$(wait_for "Marlo.exe - Leaderboard: Daily Race $day, Medium")
sleep 1
[ -n "${SHOTS:-}" ] && import -window root "$SHOTS/online_board.png"
xdotool windowfocus --sync "$board_window" key alt+r # Race against it
wait_gone "Marlo.exe - Leaderboard: Daily Race $day, Medium"
sleep 2
[ -n "${SHOTS:-}" ] && import -window root "$SHOTS/online_raced.png"
xdotool mousemove 91 8 click 1 # Stop Racing: the race is there to be stopped
sleep 1
xdotool key Return # "Better luck next time!"
exit_game

# A second player fetches that run and races against it: the race kept is the day's.
player "$work/bea" "Bea"
curl -sf -o "$work/run.replay" "${url}api/runs/$id/replay" || fail "The run could not be fetched"
start_game_at_docks "$work/bea" --ghost "$work/run.replay" --server "$url"
sleep 4
[ -n "${SHOTS:-}" ] && import -window root "$SHOTS/online_ghost.png"
xdotool mousemove 91 8 click 1 # Stop Racing
sleep 1
xdotool key Return # "Better luck next time!"
exit_game
raced=$(ls "$work/bea/replays/"*.replay 2>/dev/null | head -1)
[ -n "$raced" ] || fail "Bea's race against the run was not kept"
verified=$("$work/bea/brenmarl" --verify-replay "$raced") || true
grep -q "^\"Daily Race $day\" Racing Simulation, Medium: " <<<"$verified" || fail "Bea raced something else: $verified"

kill -0 "$server_pid" 2>/dev/null || fail "The server stopped by itself: $(cat "$work/server.out")"
echo "1 passed, 0 failed"
