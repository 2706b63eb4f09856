# postgresql_cluster.sh, sourced: a PostgreSQL 15 cluster of its own in a folder, on a unix
# socket there and no TCP port, run as the postgres user when the caller is root.
#   pg_cluster_init DIR      makes the cluster and starts it; its address is then in $pg_address
#   pg_cluster_start / pg_cluster_stop [MODE] / pg_cluster_remove
pg_bin=/usr/lib/postgresql/15/bin
pg_as_postgres=()

pg_cluster_init() {
    pg_dir=$1
    [ -x "$pg_bin/initdb" ] || { echo "PostgreSQL 15 is not installed (make deps installs it)" >&2; return 1; }
    mkdir -p "$pg_dir"
    chmod 755 "$(dirname "$pg_dir")"
    if [ "$(id -u)" = 0 ]; then
        chown postgres: "$pg_dir"
        pg_as_postgres=(runuser -u postgres --)
    fi
    "${pg_as_postgres[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U postgres --no-sync >/dev/null
    pg_address="postgresql:///postgres?host=$pg_dir&port=5432&user=postgres"
    pg_cluster_start
}

pg_cluster_start() {
    # fsync off: the cluster lives only as long as the run that made it.
    "${pg_as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w \
        -o "-c listen_addresses='' -k $pg_dir -p 5432 -c fsync=off -c max_connections=200" start >/dev/null
}

pg_cluster_stop() {
    "${pg_as_postgres[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m "${1:-fast}" -w stop >/dev/null
}

pg_cluster_remove() {
    [ -n "${pg_dir:-}" ] && [ -d "$pg_dir/data" ] && pg_cluster_stop immediate 2>/dev/null
    return 0
}
