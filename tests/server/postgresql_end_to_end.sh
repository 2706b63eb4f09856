#!/usr/bin/env bash
# Two servers on one real PostgreSQL 15, started here in a cluster of its own in a temporary
# folder (as the postgres user when run as root), on a unix socket only: races sent to both,
# refusals, a duplicate across the two, the same boards read from both, and PostgreSQL
# restarted under them: 503 while it is down, 201 once it is back; then left read-only, as a
# failover may leave it, and stalled: 503 with Retry-After, never its own words or a hang.
# Usage: postgresql_end_to_end.sh BIN_DIR TOOLS_DIR DATA_DIR
set -euo pipefail
bin=$1 tools=$2 data=$3
. "$(dirname "$0")/postgresql_cluster.sh"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    pg_cluster_remove
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

pg_cluster_init "$work/pg"
db=$pg_address

# The command line: its help, its version, and a wrong option refused in one line.
"$bin/brenmarl-server" --help | grep -q -- '--db FILE|postgresql://' || fail "--help names no --db"
"$bin/brenmarl-server" --version | grep -qx 'brenmarl-server [0-9.]*' || fail "--version"
one_line_refusal() { # ARGUMENTS...
    local rc=0
    "$bin/brenmarl-server" "$@" >"$work/out" 2>"$work/err" || rc=$?
    [ "$rc" != 0 ] && [ "$(wc -l <"$work/err")" = 1 ] && [ ! -s "$work/out" ] \
        || fail "brenmarl-server $*: exit $rc, $(cat "$work/out" "$work/err")"
}
one_line_refusal --bogus
one_line_refusal --listen nowhere
one_line_refusal --db "$work/no/such/folder/boards.sqlite" --listen 127.0.0.1:0

"$tools/brenmarl_sample_races" "$data" "$work" 7 >/dev/null
start_server() { # NAME -> its address in $url
    "$bin/brenmarl-server" --db "$db" --listen 127.0.0.1:0 --submissions-per-minute 0 >"$work/$1.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do grep -q serving "$work/$1.out" && break; sleep 0.1; done
    url=$(sed -n 's/.*serving \(http:[^ ]*\) .*/\1/p' "$work/$1.out")
    [ -n "$url" ] || fail "$1 did not start: $(cat "$work/$1.out")"
}
start_server first
first=$url
start_server second
second=$url

send() { # SERVER FILE NAME TOKEN -> the status
    curl -s -o "$work/answer" -D "$work/headers" -w '%{http_code}' --max-time 30 -X POST --data-binary "@$2" \
         -H "X-Brenmarl-Name: $3" -H "X-Brenmarl-Token: $4" "${1}api/races"
}
expect() { # STATUS SERVER FILE NAME TOKEN
    local want=$1
    shift
    local got
    got=$(send "$@")
    [ "$got" = "$want" ] || fail "$2 as $3 to $1: $got, not $want: $(cat "$work/answer")"
}
boards=()
for i in 0 1 2 3; do
    server=$([ $((i % 2)) = 0 ] && echo "$first" || echo "$second")
    expect 201 "$server" "$work/good-$i.replay" "Sailor $i" "token-of-sailor-number-$i"
    boards+=("$(sed -n 's/.*"board": "\([^"]*\)".*/\1/p' "$work/answer")")
done
expect 200 "$second" "$work/good-0.replay" "Sailor 0" token-of-sailor-number-0
expect 403 "$first" "$work/good-0.replay" "Sailor 0" token-of-someone-else-0
expect 400 "$first" "$work/damaged.replay" "Sailor 0" token-of-sailor-number-0
expect 422 "$second" "$work/tampered.replay" "Sailor 0" token-of-sailor-number-0
expect 422 "$second" "$work/unfinished.replay" "Sailor 0" token-of-sailor-number-0
# Another's run, whatever clock its file claims, is a copy; the other forgeries are no races.
expect 409 "$first" "$work/good-0.replay" "Sailor 5" token-of-sailor-number-5
expect 409 "$second" "$work/forged_clock.replay" "Sailor 5" token-of-sailor-number-5
for forged in forged_ticks_apart forged_draws forged_old_rules autopilot; do
    expect 422 "$second" "$work/$forged.replay" "Sailor 5" token-of-sailor-number-5
done
expect 201 "$second" "$work/own.replay" "Sailor 1" token-of-sailor-number-1

for board in "${boards[@]}"; do
    a=$(curl -s "${first}api/boards/$board")
    b=$(curl -s "${second}api/boards/$board")
    [ "$a" = "$b" ] || fail "the board $board reads differently: $a / $b"
    grep -q '"seconds"' <<<"$a" || fail "the board $board is empty: $a"
done
curl -s "${second}runs/1" | grep -q '<svg' || fail "the run's page has no track"
[ "$(curl -s "$first" | grep -o 'href="/boards/' | wc -l)" = 5 ] || fail "the front page does not list the five boards"
curl -s "${first}api/runs/1/replay" | cmp -s - "$work/good-0.replay" || fail "the replay came back changed"

# PostgreSQL restarted under the servers.
pg_cluster_stop
one_line_refusal --db "$db" --listen 127.0.0.1:0
started=$(date +%s%N)
expect 503 "$first" "$work/good-0.replay" "Sailor 0" token-of-sailor-number-0
echo "a race sent to the stopped database: 503 in $((($(date +%s%N) - started) / 1000000)) ms"
[ "$(curl -s -o /dev/null -w '%{http_code}' "${second}api/boards/${boards[0]}")" = 503 ] || fail "a board read with the database down"
pg_cluster_start
expect 201 "$first" "$work/good-4.replay" "Sailor 4" token-of-sailor-number-4
expect 200 "$second" "$work/good-1.replay" "Sailor 1" token-of-sailor-number-1
refused_for_a_while() { # WHAT: the last answer a 503 to try again later, in the server's words alone
    grep -qi '^Retry-After: [0-9]' "$work/headers" || fail "$1: no Retry-After: $(cat "$work/headers")"
    ! grep -qi 'postgres\|transaction\|read-only\|SQL\|timeout' "$work/answer" || fail "$1: the database's words: $(cat "$work/answer")"
}
psql() { "${pg_as_postgres[@]}" "$pg_bin/psql" -q -h "$work/pg" -U postgres -c "$1" postgres >/dev/null; }

# Read-only, as a standby is: the race refused for a while, the boards still read.
psql "ALTER SYSTEM SET default_transaction_read_only = on"
psql "SELECT pg_reload_conf()"
sleep 1
expect 503 "$first" "$work/good-5.replay" "Sailor 5" token-of-sailor-number-5
refused_for_a_while "read-only"
[ "$(curl -s -o /dev/null -w '%{http_code}' "${second}api/boards/${boards[0]}")" = 200 ] || fail "a board read from a read-only database"
psql "ALTER SYSTEM RESET default_transaction_read_only"
psql "SELECT pg_reload_conf()"
sleep 1
expect 201 "$first" "$work/good-5.replay" "Sailor 5" token-of-sailor-number-5

# Stalled: every process of the cluster stopped, the connections to it left open.
postmaster=$(head -1 "$work/pg/data/postmaster.pid")
stalled=("$postmaster" $(pgrep -P "$postmaster"))
kill -STOP "${stalled[@]}"
for attempt in 1 2; do
    started=$(date +%s%N)
    expect 503 "$second" "$work/good-6.replay" "Sailor 6" token-of-sailor-number-6
    refused_for_a_while "stalled"
    echo "a race sent to the stalled database, try $attempt: 503 in $((($(date +%s%N) - started) / 1000000)) ms"
done
kill -CONT "${stalled[@]}"
# Back, it is asked again once the server's while is over, sooner than Retry-After says.
for _ in $(seq 10); do
    [ "$(send "$second" "$work/good-6.replay" "Sailor 6" token-of-sailor-number-6)" = 201 ] && break
    sleep 1
done
grep -q '"rank"' "$work/answer" || fail "the race after the stall: $(cat "$work/answer")"

# Both stopped as a service manager stops them: a clean end, nothing for the sanitizers to say.
for name in first second; do
    kill "${pids[0]}"
    rc=0
    wait "${pids[0]}" || rc=$?
    pids=("${pids[@]:1}")
    [ "$rc" = 0 ] || fail "the $name server ended with $rc: $(tail -20 "$work/$name.out")"
done
echo "Two servers on one PostgreSQL: the same boards, and through a restart of the database"
