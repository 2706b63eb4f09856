#!/usr/bin/env bash
# brenmarl_course_checker --generate N SEED FILE: courses of consecutive seeds written as a
# player's course file, which --courses then passes whole; the same seeds write the same file.
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }

"$checker" --generate 5 20240601 "$work/generated.dat" > "$work/generate.txt" || fail "not generated: $(cat "$work/generate.txt")"
[ "$(grep -c '^seed 2024060[1-5]: ' "$work/generate.txt")" = 5 ] || fail "not one line a seed: $(cat "$work/generate.txt")"
"$checker" --courses "$work/generated.dat" > "$work/verdicts.txt" || fail "a generated course does not finish: $(grep -A4 'DOES NOT' "$work/verdicts.txt")"
grep -q '^0 of the 5 courses do not finish' "$work/verdicts.txt" || fail "not every generated course was tried: $(tail -1 "$work/verdicts.txt")"

# The last of them alone: the same course as fifth of five.
"$checker" --generate 1 20240605 "$work/last.dat" > /dev/null || fail "the fifth seed alone was not generated"
tail -n "$(wc -l < "$work/last.dat")" "$work/generated.dat" | cmp -s - "$work/last.dat" || fail "the fifth seed gave another course alone"

for bad in "0 1" "2 -1" "x 1" "1 18446744073709551616" "1 7seas"; do
    set -- $bad
    status=0
    "$checker" --generate "$1" "$2" "$work/bad.dat" > /dev/null 2>&1 || status=$?
    [ "$status" = 2 ] || fail "--generate $bad was taken: exit $status"
    [ ! -e "$work/bad.dat" ] || fail "--generate $bad wrote a file"
done
# More courses than one course file holds: refused, nothing written.
status=0
"$checker" --generate 100 1 "$work/bad.dat" > /dev/null 2> "$work/err" || status=$?
[ "$status" = 2 ] || fail "100 courses were written: exit $status"
grep -q 'do not fit one course file' "$work/err" || fail "the overflow was not told: $(cat "$work/err")"
[ ! -e "$work/bad.dat" ] || fail "an overflowing file was written"
status=0
"$checker" --generate 1 1 "$work/no such folder/x.dat" > /dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a file that cannot be written was not told: exit $status"
echo "1 passed, 0 failed"
