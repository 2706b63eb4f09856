#!/usr/bin/env bash
# first_window.sh TITLE PROGRAM [ARG...]: starts the program and ends it as soon as a window
# titled TITLE is on the screen ($DISPLAY). Timed from outside, this is the start-up to the
# first window.
title=$1
shift
"$@" >/dev/null 2>&1 &
program=$!
for _ in $(seq 20000); do
    xdotool search --name "^$title\$" >/dev/null 2>&1 && break
    kill -0 "$program" 2>/dev/null || exit 1
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit 0
