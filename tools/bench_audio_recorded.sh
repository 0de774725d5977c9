#!/bin/bash
# bench_audio on a sound server of its own (PulseAudio with a null sink, started here and
# stopped at the end), recorded from the sink's monitor: the side-tone dots as they sounded,
# and the recording's gaps while listening, the dropouts a listener heard. Needs pulseaudio, pulseaudio-utils (parec) and a build.
#
#   tools/bench_audio_recorded.sh [seconds of listening, default 40] [build dir, default build]
set -euo pipefail
seconds=${1:-40}
build=${2:-build}
bench="$build/tools/bench_audio"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
for tool in pulseaudio parec; do
    command -v $tool > /dev/null || { echo "needs $tool (apt-get install pulseaudio pulseaudio-utils)" >&2; exit 1; }
done

work=$(mktemp -d)
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work" PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/state" HOME="$work"
export PULSE_SERVER="unix:$work/pulse/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/server.log" \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=bench rate=48000" &
server=$!
recorder=
stop() {
    [ -n "$recorder" ] && kill "$recorder" 2> /dev/null || true
    kill "$server" 2> /dev/null || true
    wait 2> /dev/null || true
    rm -rf "$work"
}
trap stop EXIT
for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done

parec -d bench.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=20 > "$work/run.raw" &
recorder=$!
sleep 0.5
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" "$seconds" pulseaudio
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
sleep 0.3
kill "$recorder"
wait "$recorder" 2> /dev/null || true
recorder=
"$bench" --recording "$work/run.raw"
