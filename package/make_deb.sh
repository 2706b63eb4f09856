#!/usr/bin/env bash
# Builds the game's Debian package from the build folder $1 into the folder $2, for version $3
# (the project's): the build installed under /usr as Debian lays out games, with the copyright,
# a changelog made from the metainfo's releases, and the run-time dependencies worked out from
# the binaries by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
build=$1
out=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
name=brenmarl
arch=$(dpkg --print-architecture)
# Whoever builds the package is its maintainer, as dch takes them.
maintainer="${DEBFULLNAME:-Brenmarl developers} <${DEBEMAIL:-brenmarl@example.org}>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Staged where dpkg-shlibdeps looks for a package's files.
root=$work/debian/$name
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
mapfile -t binaries < <(cd "$work" && find "debian/$name" -type f -exec sh -c 'head -c 4 "$1" | grep -q ELF' sh {} \; -print)
# Stripped as dh_strip strips them.
for binary in "${binaries[@]}"; do
    strip --remove-section=.comment --remove-section=.note $([[ $binary == *.so ]] && echo --strip-unneeded) "$work/$binary"
done

# As dh_fixperms leaves them: the program executable, everything else, shared objects too, not.
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -perm /111 ! -name '*.so' -exec chmod 755 {} +
find "$root" -type f \( ! -perm /111 -o -name '*.so' \) -exec chmod 644 {} +

doc=$root/usr/share/doc/$name
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
chmod 644 "$doc/copyright"
"$here/changelog_from_metainfo.sh" "$root/usr/share/metainfo/org.brenmarl.Brenmarl.metainfo.xml" "$name" "$version" "$maintainer" \
    | gzip -9n > "$doc/changelog.gz"

# With the linker's --as-needed, Debian's default, the sound module, which calls no function of
# the C library itself (it reaches it through Qt and libstdc++), records no need of it.
overrides=$root/usr/share/lintian/overrides
mkdir -p "$overrides"
(cd "$root" && find usr -name brenmarl_sound.so -printf "$name: library-not-linked-against-libc [%p]\n") > "$overrides/$name"
chmod 644 "$overrides/$name"

# dpkg-shlibdeps reads the package's name and architecture from a debian/control, and knows
# the package's root by its DEBIAN folder.
mkdir -p "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O "${binaries[@]}" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }

# Qt loads its window-system plugin and finds the game's font at run time; no binary links them.
cat > "$root/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $shlibs, qt6-qpa-plugins, fonts-liberation
Section: games
Priority: optional
Description: dinghy-sailing race game
 Race a dinghy round a course of marks by trimming its sails. You never steer
 directly: you trim the boom and the jib, hoist the spinnaker and set the
 tiller, and the boat turns, drives and moves as the wind shifts and gusts.
 .
 Play the Arcade Game, seventy levels with a score, spare boats, flotsam to
 pick up and mines to avoid, or the Racing Simulation, one course against the
 clock.
CONTROL
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb=$(cd "$out" && pwd)/${name}_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
