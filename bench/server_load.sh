#!/usr/bin/env bash
# The leaderboard server under load, on this machine only: races sailed to their finish made
# first, then CONNECTIONS connections sending them (with damaged and tampered ones among them)
# for SECONDS to one server on SQLite, to one on PostgreSQL, and to two servers sharing that
# PostgreSQL; each run's rate, latencies and statuses, and every 201 found on its board. Beside
# them all the while, but for the run that kills the server, SLOW connections trickle their
# headers and FLOOD_MB MB of header lines arrive.
# Usage: server_load.sh BIN_DIR TOOLS_DIR DATA_DIR [SECONDS] [CONNECTIONS] [RACES] [SLOW] [FLOOD_MB]
set -euo pipefail
bin=$1 tools=$2 data=$3 seconds=${4:-60} connections=${5:-200} races=${6:-1500} slow=${7:-1000} flood_mb=${8:-10}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/server/postgresql_cluster.sh"
work=$(mktemp -d)
pids=()
stop_servers() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    pids=()
}
cleanup() {
    stop_servers
    pg_cluster_remove
    rm -rf "$work"
}
trap cleanup EXIT

echo "Sailing $races races to their finish to send..."
mkdir "$work/races"
"$tools/brenmarl_sample_races" "$data" "$work/races" "$races"

start_server() { # DB LOG -> its address appended to $urls
    "$bin/brenmarl-server" --db "$1" --listen 127.0.0.1:0 --submissions-per-minute 0 --reads-per-minute 0 \
        --connections 16 >"$2" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do grep -q serving "$2" && break; sleep 0.1; done
    urls+=("$(sed -n 's/.*serving \(http:[^ ]*\) .*/\1/p' "$2")")
}
load() { # TITLE
    echo
    echo "== $1: $connections connections for $seconds s, $slow slow ones and $flood_mb MB of header lines beside them"
    "$bin/brenmarl_server_load" --slow "$slow" --flood-mb "$flood_mb" "$work/races" "$connections" "$seconds" "${urls[@]}"
}

status=0
urls=()
start_server "$work/boards.sqlite" "$work/sqlite.log"
load "SQLite" || status=1
stop_servers

pg_cluster_init "$work/pg"
urls=()
start_server "$pg_address" "$work/pg1.log"
load "PostgreSQL" || status=1
stop_servers

# kill -9 halfway through a run on SQLite: every race answered 201 before is on its board
# when the server is started again on the same file.
urls=()
start_server "$work/killed.sqlite" "$work/killed.log"
(
    sleep $((seconds / 2))
    kill -9 "${pids[0]}"
    urls=()
    start_server "$work/killed.sqlite" "$work/restarted.log"
    echo "${pids[-1]}" > "$work/restarted.pid"
    echo "${urls[0]}" > "$work/restarted.url"
) &
killer=$!
echo
echo "== SQLite, the server killed with SIGKILL halfway: $connections connections for $seconds s"
"$bin/brenmarl_server_load" --killed "$work/restarted.url" "$work/races" "$connections" "$seconds" "${urls[@]}" || status=1
wait "$killer"
pids=("$(cat "$work/restarted.pid")")
stop_servers

"${pg_as_postgres[@]}" "$pg_bin/psql" -q -h "$work/pg" -U postgres -c 'DROP TABLE runs, players, meta' postgres
urls=()
start_server "$pg_address" "$work/pg1.log"
start_server "$pg_address" "$work/pg2.log"
load "Two servers on one PostgreSQL" || status=1
exit $status
