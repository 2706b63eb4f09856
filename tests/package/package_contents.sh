#!/usr/bin/env bash
# Builds the Debian package as `make deb` does, from the build folder $1 for version $2, and
# reads it back with dpkg-deb: its fields, the dependencies dpkg-shlibdeps found in the program
# and in the sound module, every file where the layout ($3 program, $4 data, $5 sound module,
# under /usr) and Debian put it, owned by root; lintian finds no error.
set -euo pipefail
build=$1
version=$2
program_dir=$3
data_dir=$4
module_dir=$5
fail() { echo "$1" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb=$build/brenmarl_${version}_$arch.deb
id=org.brenmarl.Brenmarl

rm -f "$deb"
log=$(cmake --build "$build" --target deb 2>&1) || fail "make deb failed: $log"
[ -f "$deb" ] || fail "No $deb: $log"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = brenmarl ] && [ "$(field Version)" = "$version" ] && [ "$(field Architecture)" = "$arch" ] \
    && [ "$(field Section)" = games ] || fail "The package's fields: $(dpkg-deb --info "$deb")"
field Maintainer | grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' || fail "The maintainer has no address: $(field Maintainer)"
# The program links Qt Widgets, Qt Network (the online leaderboards) and RandR, the sound module
# Qt Multimedia; Qt loads the window system's plugin on its own.
depends=$(field Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<< "$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libxcb-randr0 libqt6multimedia6 qt6-qpa-plugins fonts-liberation; do
    grep -qxF "$package" <<< "$names" || fail "Depends has no $package: $depends"
done

# Path, mode and owner of every file.
listing=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6, $1, $2 }')
mode_of() { awk -v path="$1" '$1 == path { print $2, $3 }' <<< "$listing"; }
[ "$(mode_of "usr/$program_dir/brenmarl")" = '-rwxr-xr-x root/root' ] || fail "The program: $(mode_of "usr/$program_dir/brenmarl")"
[ "$(mode_of "usr/$module_dir/brenmarl_sound.so")" = '-rw-r--r-- root/root' ] || fail "The sound module: $(mode_of "usr/$module_dir/brenmarl_sound.so")"
expected=(usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man6/brenmarl.6.gz
          usr/share/doc/brenmarl/copyright usr/share/doc/brenmarl/changelog.gz usr/share/lintian/overrides/brenmarl)
for size in 16 22 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
# The data: every file the build's program reads beside it.
for file in "$build"/bin/courses.dat "$build"/bin/Marlo.hlp "$build"/bin/about.png "$build"/bin/*.wav; do
    expected+=("usr/$data_dir/$(basename "$file")")
done
expected+=("usr/$data_dir/Marlo.ini" "usr/$program_dir/brenmarl" "usr/$module_dir/brenmarl_sound.so")
actual=$(cut -d ' ' -f 1 <<< "$listing" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "The package's files differ from those expected (< in the package, > expected):
$(diff <(echo "$actual") <(echo "$wanted") || true)"
grep -v ' root/root$' <<< "$listing" && fail "Files not owned by root"

# The changelog is the metainfo's releases, newest first.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/brenmarl/changelog.gz | gzip -d | head -n 1 \
    | grep -qx "brenmarl ($version) unstable; urgency=medium" || fail "The changelog does not start at $version"

report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian finds errors:
$report"
[ -z "$report" ] || echo "lintian: $report"
echo "1 passed, 0 failed"
