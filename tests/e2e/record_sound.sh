#!/usr/bin/env bash
# Plays one of the game's sounds through a PulseAudio null sink and checks that the
# recording of the sink's monitor is not silent.
set -euo pipefail
tests=$1
wave=$2
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
export PULSE_RUNTIME_PATH=$work/pulse
cleanup() {
    [ -n "${recorder:-}" ] && kill "$recorder" 2>/dev/null || true
    pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pulseaudio -n --load="module-null-sink sink_name=nul" --load=module-native-protocol-unix \
    --daemonize=yes --exit-idle-time=-1 --log-target=stderr 2>/dev/null
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink nul

parec -d nul.monitor --format=s16le --rate=22050 --channels=1 --raw > "$work/heard.raw" &
recorder=$!
sleep 0.5

QT_QPA_PLATFORM=offscreen BRENMARL_SOUND_FILE=$wave "$tests" --gtest_filter=RealSound.* 

sleep 0.3
kill "$recorder"; wait "$recorder" 2>/dev/null || true
recorder=
rms=$(sox -t raw -r 22050 -e signed -b 16 -c 1 "$work/heard.raw" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}')
echo "RMS amplitude of the recording: $rms"
awk -v rms="$rms" 'BEGIN { exit !(rms > 0.01) }' || { echo "The sound was not heard."; exit 1; }
echo "1 passed, 0 failed"
