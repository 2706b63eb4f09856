#!/usr/bin/env bash
# The replay verifier names the first tick whose digest differs from the list beside a replay,
# refuses a replay with no list or a list of another length, passes the rest, and its --record
# writes the lists that pass again.
set -euo pipefail
verifier=$1 courses=$2 corpus=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in course-01-easy course-02-medium course-03-hard course-04-easy; do
    cp "$corpus/$name.replay" "$corpus/$name.ticks" "$work/"
done
expect_refused() { # what the line of the refused file must say
    local out status=0
    out=$("$verifier" --courses "$courses" "$work") || status=$?
    [ "$status" = 1 ] || { echo "exit $status, expected 1:"; echo "$out"; exit 1; }
    grep -qF "$1" <<<"$out" || { echo "no '$1' in:"; echo "$out"; exit 1; }
}
# Tick 100, counted from 0, is line 101.
sed -i '101y/0123456789abcdef/123456789abcdef0/' "$work/course-02-medium.ticks"
sed -i '$d' "$work/course-03-hard.ticks"
rm "$work/course-04-easy.ticks"
expect_refused "refused $work/course-02-medium.replay: tick 100 of"
expect_refused "refused $work/course-03-hard.replay: $(wc -l <"$corpus/course-03-hard.ticks") ticks sailed"
expect_refused "refused $work/course-04-easy.replay: no list of digests"
expect_refused "1 of 4 replays sail to the same bits"
"$verifier" --courses "$courses" --record "$work" >/dev/null
cmp "$work/course-02-medium.ticks" "$corpus/course-02-medium.ticks"
"$verifier" --courses "$courses" "$work" | grep -qF "4 of 4 replays sail to the same bits"
echo "1 passed, 0 failed"
