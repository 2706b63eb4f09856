#!/usr/bin/env bash
# Installs the game into a prefix of its own, its program in the folder $2 and its data in $3
# under it, validates its desktop entry, metainfo and icons, makes the prefix read-only and
# plays it with a throw-away home: the player's files must appear in the XDG data folder, and
# nothing in the install may change.
set -euo pipefail
build=$1
program_dir=$2
data_dir=$3
source "$(dirname "$0")/virtual_screen.sh"

prefix=$work/prefix
id=org.brenmarl.Brenmarl
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/$program_dir/brenmarl" ] || fail "no program in $program_dir"
for f in courses.dat Marlo.hlp Marlo.ini about.png 2buoy.wav 0waves2.wav; do
    [ -f "$prefix/$data_dir/$f" ] || fail "no $f in $data_dir"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo is not valid"
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$(/usr/bin/identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

chmod -R a-w "$prefix"
touch "$work/installed.stamp"
export HOME=$work/home
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME

# A screen on which the shipped automatic zoom comes to 150 %.
start_screen

(cd / && exec "$prefix/$program_dir/brenmarl") > "$work/game.log" 2>&1 &
game=$!
timeout 30 xdotool search --sync --name 'Marlo.exe - About' >/dev/null || fail "No About dialog"
sleep 0.5
xdotool key Return
timeout 30 xdotool search --sync --name 'Brenmarl - Sailing' >/dev/null || fail "No main window"
sleep 1
# The information panel, 185 of the game's pixels wide, reaches 277 of the screen's.
/usr/bin/import -window root "$work/screen.png"
colour_at() { /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" txt:- | grep -o '#[0-9A-F]\{6\}'; }
[ "$(colour_at 270 300)" = '#008080' ] && [ "$(colour_at 290 300)" = '#00FFFF' ] \
    || fail "the window is not drawn at 150 %: $(colour_at 270 300) $(colour_at 290 300)"
for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 28 12 click 1 # File
    sleep 0.5
    xdotool key x                   # E&xit
    for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || break
done
kill -0 "$game" 2>/dev/null && fail "The game did not close."
wait "$game" && status=0 || status=$?
game=
[ "$status" = 0 ] || fail "The game ended with $status"
grep -q 'No sound effects' "$work/game.log" && fail "The installed game found no sound module"

mine=$HOME/.local/share/brenmarl
for f in Marlo.ini scores.dat times.dat; do
    [ -s "$mine/$f" ] || fail "no $f in $mine"
done
grep -q '^\[Sound Effects\]' "$mine/Marlo.ini" || fail "Marlo.ini is not the shipped one's copy"
grep -q '^Zoom=0' "$mine/Marlo.ini" || fail "Marlo.ini has no automatic zoom"
grep -q '^rea=1' "$mine/Marlo.ini" || fail "Marlo.ini was not written at exit"
changed=$(find "$prefix" -newer "$work/installed.stamp")
[ -z "$changed" ] || fail "the install changed: $changed"
echo "1 passed, 0 failed"
