#!/usr/bin/env bash
# The real program's command line where no display can be had: --help and --version answer on
# standard output, a wrong command line is told in one line on standard error with the usage
# after it; the manual page $2 has every option of the usage, and groff finds nothing to say.
set -euo pipefail
bin=$1
manual=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb # any Qt application would fail here

run() { # arguments...; sets status, out, err
    timeout 20 "$bin/brenmarl" "$@" > "$work/out" 2> "$work/err" && status=0 || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run --help
[ "$status" = 0 ] && [ -z "$err" ] || fail "--help: status $status, stderr: $err"
[ "$(head -n 1 <<< "$out")" = 'Usage: brenmarl [OPTION]...' ] || fail "--help printed: $out"
usage=$out
options=$(grep -o '^  --[a-z-]*' <<< "$usage" | tr -d ' ')
for option in --demo --record --replay --verify-replay --help --version; do
    grep -qx -- "$option" <<< "$options" || fail "The usage has no $option: $usage"
done

run --version
[ "$status" = 0 ] && [ -z "$err" ] && [ "$out" = "brenmarl $version" ] || fail "--version: status $status, out: $out, err: $err"

run --demo 3 --sails
[ "$status" = 2 ] && [ -z "$out" ] || fail "A wrong option: status $status, stdout: $out"
[ "$err" = "brenmarl: unknown option '--sails'"$'\n'"$usage" ] || fail "A wrong option told: $err"

# Every argument is read before any is acted on; an option given twice is wrong like an unknown one.
for line in "--version --bogus" "--demo 1 --demo 2" "--help --demo=3 --demo 4"; do
    run $line
    [ "$status" = 2 ] && [ -z "$out" ] && [ "$(tail -n +2 <<< "$err")" = "$usage" ] \
        || fail "$line: status $status, stdout: $out, stderr: $err"
done
# A demo of a course there is not is told before the window opens (the player's folder is
# needed to count the player's own courses, and with it a screen).
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" run --demo 99999
[ "$status" = 2 ] && [ -z "$out" ] || fail "--demo 99999: status $status, stdout: $out, stderr: $err"
[[ "$(head -n 1 <<< "$err")" == "brenmarl: --demo needs a course from 1 to 70 ("*"), not '99999'" ]] \
    && [ "$(tail -n +2 <<< "$err")" = "$usage" ] || fail "--demo 99999 told: $err"

# A replay sailed again with no display: one line on standard output, 0 when it ends as recorded;
# a file it cannot read is told on standard error, with 2.
replays=$(cd "$(dirname "$0")/../../fuzz/corpus/replay_file" && pwd)
run --verify-replay "$replays/racing_rivals_finished.replay"
[ "$status" = 0 ] && [ -z "$err" ] || fail "--verify-replay: status $status, stderr: $err"
[ "$out" = '"4. What? Go *into* the wind?" Racing Simulation, Medium: finished in 3:02 (1st of 4); reached the recorded end exactly' ] \
    || fail "--verify-replay printed: $out"
run --verify-replay "$replays/damaged.replay"
[ "$status" = 2 ] && [ -z "$out" ] || fail "A damaged replay: status $status, stdout: $out"
[ "$err" = "brenmarl: $replays/damaged.replay cannot be replayed: it is damaged: its checksum does not match" ] \
    || fail "A damaged replay told: $err"

# Nor is what is not a plain file read: a pipe would hold the reader for ever.
mkfifo "$work/pipe.replay"
mkdir "$work/folder.replay"
for named in pipe folder; do
    status=0
    timeout 20 "$bin/brenmarl" --verify-replay "$work/$named.replay" > "$work/out" 2> "$work/err" || status=$?
    [ "$status" = 2 ] && [ ! -s "$work/out" ] || fail "A $named named as a replay: status $status, stdout: $(cat "$work/out")"
    [ "$(wc -l < "$work/err")" = 1 ] && grep -q "^brenmarl: $work/$named.replay cannot be replayed: it is" "$work/err" \
        || fail "A $named named as a replay told: $(cat "$work/err")"
done

# The manual page as man shows it, and groff's warnings as lintian asks for them.
page=$(MANWIDTH=80 man -l "$manual" 2>/dev/null) || fail "man cannot show $manual"
section=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<< "$page")
for option in $options; do
    grep -q -- "^ *$option\\b" <<< "$section" || fail "The manual page's OPTIONS have no $option"
done
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff warns of the manual page: $warnings"
echo "1 passed, 0 failed"
