#!/usr/bin/env bash
# brenmarl_course_checker --courses FILE: the verdict of every course of a file of either kind,
# the shipped one or a player's, and its exit: 0 all finish, 1 one does not, 2 unreadable.
set -euo pipefail
checker=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

"$checker" --courses "$data/courses.dat" > "$work/shipped.txt" || fail "a shipped course does not finish: $(grep -A4 'DOES NOT' "$work/shipped.txt")"
grep -q '^0 of the 70 courses do not finish' "$work/shipped.txt" || fail "not every shipped course was tried"

printf 'A reach\n2\n40 20 1 0\n36 72 1 0\n1\n0\n1\nOn the edge\n2\n40 20 1 0\n50 100 1 0\n1\n0\n1\n' > "$work/mine.dat"
status=0
"$checker" --courses "$work/mine.dat" --water 775x383 > "$work/mine.txt" || status=$?
[ "$status" = 1 ] || fail "a course on the edge passed: exit $status"
grep -q '^course 1 "A reach": finishes' "$work/mine.txt" || fail "the good course was not passed: $(cat "$work/mine.txt")"
grep -q '^course 2 "On the edge": DOES NOT FINISH' "$work/mine.txt" || fail "the course on the edge was not named"
grep -q 'the finish: its buoy is too near the edge' "$work/mine.txt" || fail "no reason given: $(cat "$work/mine.txt")"
[ "$(grep -c '775x383' "$work/mine.txt")" -ge 6 ] || fail "the third water was not sailed"

# Every gate on one buoy: sailed round in no time, and refused as the editor refuses it.
printf 'One buoy\n1\n50 50 1 0\n2\n0\n0\n0\n' > "$work/one.dat"
status=0
"$checker" --courses "$work/one.dat" > "$work/one.txt" || status=$?
[ "$status" = 1 ] || fail "a course on one buoy passed: exit $status"
grep -q '^course 1 "One buoy": DOES NOT FINISH' "$work/one.txt" || fail "the one-buoy course was not named: $(cat "$work/one.txt")"
grep -q 'mark 1: on the same spot as the start' "$work/one.txt" || fail "no reason given: $(cat "$work/one.txt")"

# A pipe would hold a reader until something is written to it: it is refused unread, as is a folder.
mkfifo "$work/pipe.dat"
mkdir "$work/folder.dat"
printf 'Cut short\n2\n40 20 1 0\n' > "$work/damaged.dat"
for bad in "$work/missing.dat" "$work/damaged.dat" "$work/pipe.dat" "$work/folder.dat"; do
    status=0
    timeout 60 "$checker" --courses "$bad" > /dev/null 2> "$work/err" || status=$?
    [ "$status" = 2 ] || fail "$bad was read: exit $status"
    [ "$(wc -l < "$work/err")" = 1 ] || fail "$bad was not told in one line: $(cat "$work/err")"
done
grep -qx "cannot read $work/folder.dat: it is a folder" "$work/err" || fail "the folder was told: $(cat "$work/err")"
echo "1 passed, 0 failed"
