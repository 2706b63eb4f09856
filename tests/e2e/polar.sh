#!/usr/bin/env bash
# The polar program sails the game's boat: its known points, and a usage error for junk.
set -euo pipefail
polar=$1
check() { # difficulty angle expected-speed
    local got
    got=$("$polar" --wind 10 --difficulty "$1" | awk -v a="$2" '$1 == a { print $2 }')
    awk -v g="$got" -v e="$3" 'BEGIN { d = g - e; exit !(d < 0.0005 && d > -0.0005) }' \
        || { echo "difficulty $1, $2 degrees: $got knots, expected $3"; exit 1; }
}
check 0 90 11.25
check 1 90 14.375
check 2 0 0
[ "$("$polar" --wind 10 --difficulty 2 | wc -l)" = 37 ]
if "$polar" --wind ten --difficulty 0 2>/dev/null; then echo "junk accepted"; exit 1; fi
echo "1 passed, 0 failed"
