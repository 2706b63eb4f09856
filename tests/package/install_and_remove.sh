#!/usr/bin/env bash
# Installs the Debian package built in $1 (version $2) with apt, finds the game on the path a
# Debian desktop gives (the program in /usr/$3), plays a race on a virtual screen with a
# throw-away home and enters a hi-score, then purges the package: the player's files stay in
# the XDG data folder, and nothing else of the package is left. Needs root.
set -euo pipefail
build=$1
version=$2
program_dir=$3
deb=$(realpath "$build")/brenmarl_${version}_$(dpkg --print-architecture).deb
[ "$(id -u)" = 0 ] || { echo "Skipped: installing a package needs root."; exit 77; }
if dpkg-query -W -f='${Status}' brenmarl 2>/dev/null | grep -q ' installed$'; then
    echo "Skipped: brenmarl is installed on this machine already, and is not to be replaced."
    exit 77
fi
source "$(dirname "$0")/../e2e/virtual_screen.sh"
[ -f "$deb" ] || fail "No package at $deb"

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120 "$@" > "$work/apt.log" 2>&1 || fail "apt-get $*: $(cat "$work/apt.log")"; }
installed=
# A failing run takes the package away too.
trap '[ -n "$installed" ] && DEBIAN_FRONTEND=noninteractive apt-get -y -q purge brenmarl >/dev/null 2>&1; cleanup' EXIT

named_brenmarl() { find /usr /etc /var /opt -xdev -name '*brenmarl*' 2>/dev/null | sort; }
before=$(named_brenmarl)

installed=yes
apt_get install --no-install-recommends "$deb"
dpkg-query -W -f='${Status} ${Version}' brenmarl | grep -qx "install ok installed $version" || fail "The package is not installed."
files=$(dpkg-query -L brenmarl)

export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mine=$HOME/.local/share/brenmarl
mkdir -p "$mine"
# Hi-scores of 0, so that a race stopped at once makes the table.
for _ in $(seq 30); do printf 'Old\r\n0\r\n'; done > "$mine/scores.dat"

# The desktop entry's command, on the path Debian gives a desktop's users, less /usr/local.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.brenmarl.Brenmarl.desktop)
program=$(PATH=/usr/bin:/bin:/usr/games command -v "$command") || fail "'$command' is not on the path"
[ "$program" = "/usr/$program_dir/brenmarl" ] || fail "'$command' is $program"

start_screen
(cd / && exec "$program") > "$work/game.log" 2>&1 &
game=$!
wait_for 'Marlo.exe - About' >/dev/null
sleep 0.5
xdotool key Return
wait_for 'Brenmarl - Sailing ' >/dev/null
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_shown() {
    for _ in $(seq 100); do shown "$1" && return 0; sleep 0.1; done
    fail "No window titled '$1' shows"
}
# New Game... at level 1, tried again while the game is still starting up; a click on the water first gives it the keys.
for _ in $(seq 5); do
    sleep 1
    xdotool mousemove 900 450 click 1 key ctrl+n
    for _ in $(seq 20); do shown 'Marlo.exe - Levels' && break 2; sleep 0.1; done
done
wait_shown 'Marlo.exe - Levels'
sleep 0.5
xdotool key Return
wait_gone 'Marlo.exe - Levels'
sleep 2 # racing
xdotool mousemove 900 450 click 1 key Escape
wait_shown 'Brenmarl' # Stop Racing?
sleep 0.3
xdotool key y
wait_shown 'Marlo.exe - TOP HI-SCORE!'
sleep 0.5
xdotool type Skipper
xdotool key Return
wait_gone 'Marlo.exe - TOP HI-SCORE!'
sleep 0.5
xdotool mousemove 900 450 click 1 key alt+f
sleep 0.5
xdotool key x # Exit
wait_game_closed
grep -q 'No sound effects' "$work/game.log" && fail "The installed game found no sound module"

grep -q $'^Skipper\r$' "$mine/scores.dat" || fail "The hi-score is not in $mine/scores.dat: $(cat -A "$mine/scores.dat" | head -4)"
grep -q '^\[Sound Effects\]' "$mine/Marlo.ini" && grep -q '^rea=1' "$mine/Marlo.ini" \
    || fail "$mine/Marlo.ini is not the shipped one's copy, written at exit"
[ -s "$mine/times.dat" ] || fail "No times.dat in $mine"

apt_get purge brenmarl
installed=
dpkg-query -W -f='${Status}' brenmarl 2>/dev/null | grep -q ' installed$' && fail "The package is still installed."
# Of the package's folders, those of its own are named for it; others, such as /usr/games, are shared.
left=$(while read -r path; do if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then echo "$path"; fi; done <<< "$files")
[ -z "$left" ] || fail "Left after the purge: $left"
after=$(named_brenmarl)
[ "$before" = "$after" ] || fail "Left after the purge: $(comm -13 <(echo "$before") <(echo "$after"))"
elsewhere=$(find "$HOME" -mindepth 1 \( -path "$mine" -prune \) -o -name '*brenmarl*' -print)
[ -z "$elsewhere" ] || fail "The game left files outside $mine: $elsewhere"
[ -s "$mine/scores.dat" ] || fail "The purge took the player's files"
echo "1 passed, 0 failed"
