#!/usr/bin/env bash
# Builds the leaderboard server's Debian package from the build folder $1 into the folder $2,
# for version $3: the program, the game's courses it sails races on, a systemd unit running it
# as its own user with its boards in /var/lib/brenmarl-server, and its options in
# /etc/default/brenmarl-server. Prints the package's path.
set -euo pipefail
build=$1
out=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
name=brenmarl-server
arch=$(dpkg --print-architecture)
maintainer="${DEBFULLNAME:-Brenmarl developers} <${DEBEMAIL:-brenmarl@example.org}>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/debian/$name
install -D -m 755 "$build/bin/brenmarl-server" "$root/usr/bin/brenmarl-server"
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/brenmarl-server"
install -D -m 644 "$build/bin/courses.dat" "$root/usr/share/$name/courses.dat"
install -D -m 644 "$here/brenmarl-server.service" "$root/lib/systemd/system/$name.service"
install -D -m 644 "$here/brenmarl-server.default" "$root/etc/default/$name"
install -D -m 644 "$here/copyright" "$root/usr/share/doc/$name/copyright"
printf '%s (%s) unstable; urgency=medium\n\n  * The leaderboard server.\n\n -- %s  %s\n' \
    "$name" "$version" "$maintainer" "$(date -R -d @"${SOURCE_DATE_EPOCH:-0}")" | gzip -9n > "$root/usr/share/doc/$name/changelog.gz"
chmod 644 "$root/usr/share/doc/$name/changelog.gz"
find "$root" -type d -exec chmod 755 {} +

mkdir -p "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O "debian/$name/usr/bin/brenmarl-server" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }
cat > "$root/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $shlibs, adduser
Suggests: postgresql
Section: net
Priority: optional
Description: leaderboard server for the Brenmarl dinghy-sailing game
 Keeps the Racing Simulation's boards of Brenmarl. Every race sent is a replay,
 sailed again from its start with the game's own rules before it is ranked: the
 time on the board is the one the server's own sailing reached. Boards are
 served as JSON for the game and as plain HTML pages, from a SQLite file or a
 PostgreSQL database that several servers share.
CONTROL
echo "/etc/default/$name" > "$root/DEBIAN/conffiles"
cat > "$root/DEBIAN/postinst" <<'SCRIPT'
#!/bin/sh
set -e
if [ "$1" = configure ]; then
    if ! getent passwd brenmarl-server >/dev/null; then
        adduser --system --group --home /var/lib/brenmarl-server --no-create-home --quiet brenmarl-server
    fi
    deb-systemd-helper unmask brenmarl-server.service >/dev/null || true
    deb-systemd-helper enable brenmarl-server.service >/dev/null || true
    if [ -d /run/systemd/system ]; then
        systemctl --system daemon-reload >/dev/null || true
        deb-systemd-invoke restart brenmarl-server.service >/dev/null || true
    fi
fi
SCRIPT
cat > "$root/DEBIAN/prerm" <<'SCRIPT'
#!/bin/sh
set -e
if [ -d /run/systemd/system ]; then
    deb-systemd-invoke stop brenmarl-server.service >/dev/null || true
fi
SCRIPT
cat > "$root/DEBIAN/postrm" <<'SCRIPT'
#!/bin/sh
set -e
if [ -d /run/systemd/system ]; then
    systemctl --system daemon-reload >/dev/null || true
fi
# The boards stay until the package is purged.
if [ "$1" = purge ]; then
    deb-systemd-helper purge brenmarl-server.service >/dev/null || true
    rm -rf /var/lib/brenmarl-server
    if getent passwd brenmarl-server >/dev/null; then
        deluser --quiet --system brenmarl-server >/dev/null || true
    fi
fi
SCRIPT
chmod 755 "$root/DEBIAN/postinst" "$root/DEBIAN/prerm" "$root/DEBIAN/postrm"
(cd "$root" && find usr lib -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums" "$root/DEBIAN/conffiles"

mkdir -p "$out"
deb=$(cd "$out" && pwd)/${name}_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
