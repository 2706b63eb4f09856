#!/usr/bin/env bash
# The leaderboard server's Debian package as `make deb` builds it: its files, its unit running
# the server as its own user, lintian's word; the packaged program started from the unpacked
# tree, where it finds its courses; then, as root, installed, its user made, and purged.
# Usage: server_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$here/../../package/make_server_deb.sh" "$build" "$work" "$version")
[ "$(dpkg-deb --field "$deb" Package)" = brenmarl-server ] || fail "the package's name"
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6core6 libsqlite3-0 libpq5 adduser; do
    grep -q "$package" <<<"$depends" || fail "Depends has no $package: $depends"
done
! grep -q -i 'libqt6gui\|libqt6widgets' <<<"$depends" || fail "the server needs a window library: $depends"
! grep -q -i 'httplib' <<<"$depends" || fail "the server needs an HTTP library: $depends"
listing=$(dpkg-deb --contents "$deb")
for file in usr/bin/brenmarl-server usr/share/brenmarl-server/courses.dat lib/systemd/system/brenmarl-server.service \
            etc/default/brenmarl-server usr/share/doc/brenmarl-server/copyright; do
    grep -q " \./$file\$" <<<"$listing" || fail "no $file in the package"
done
dpkg-deb -x "$deb" "$work/root"
unit=$work/root/lib/systemd/system/brenmarl-server.service
grep -qx 'User=brenmarl-server' "$unit" && grep -qx 'StateDirectory=brenmarl-server' "$unit" \
    && grep -qx 'UMask=0077' "$unit" && grep -qx 'StateDirectoryMode=0700' "$unit" \
    && grep -q '^ExecStart=/usr/bin/brenmarl-server ' "$unit" || fail "the unit: $(cat "$unit")"
lintian_out=$(lintian "$deb" 2>&1 | grep '^E:' || true)
[ -z "$lintian_out" ] || fail "lintian: $lintian_out"

"$work/root/usr/bin/brenmarl-server" --db "$work/boards.sqlite" --listen 127.0.0.1:0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q serving "$work/server.out" && break; sleep 0.1; done
url=$(sed -n 's/.*serving \(http:[^ ]*\) .*/\1/p' "$work/server.out")
[ -n "$url" ] || fail "the packaged server did not start: $(cat "$work/server.out")"
curl -sf "$url" | grep -q 'Brenmarl boards' || fail "the packaged server's front page"
# Its files its own, whatever umask it was started under; a line for each request it answered.
for file in "$work"/boards.sqlite*; do
    [ "$(stat -c %a "$file")" = 600 ] || fail "$file is not the server's alone: $(stat -c %a "$file")"
done
grep -q ' GET / 200 [0-9]* ms [0-9]* bytes$' "$work/server.out" || fail "no line for the front page: $(cat "$work/server.out")"

if [ "$(id -u)" = 0 ] && [ -z "${BRENMARL_NO_INSTALL:-}" ]; then
    # Through apt, which waits for the package database while another install holds it.
    apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -o DPkg::Lock::Timeout=300 "$@" >"$work/apt.log" 2>&1; }
    apt_get install --no-install-recommends "$deb" || fail "the install failed: $(cat "$work/apt.log")"
    getent passwd brenmarl-server >/dev/null || { apt_get purge brenmarl-server; fail "no user brenmarl-server"; }
    /usr/bin/brenmarl-server --version | grep -qx "brenmarl-server $version" || fail "the installed --version"
    apt_get purge brenmarl-server || fail "the purge failed: $(cat "$work/apt.log")"
    ! getent passwd brenmarl-server >/dev/null || fail "the user outlived the purge"
fi
echo "The server's package: $deb"
