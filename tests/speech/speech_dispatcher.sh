#!/usr/bin/env bash
# The read-outs reach a real speech-dispatcher: one is started here with a configuration of
# its own, its silent dummy output module and a socket in WORKDIR, the game plays the
# start-up in its window on it, and the service's log must hold the game's texts, the call
# sign spelt. Skips (status 77) where the service is not installed or does not start.
#
# Usage: speech_dispatcher.sh VELK WORKDIR
set -u
velk=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)

command -v speech-dispatcher > /dev/null || { echo "SKIP: speech-dispatcher is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work/conf" "$work/log" "$work/data"
# The null ALSA device takes the dummy module's sound, so nothing is heard.
cat > "$work/conf/speechd.conf" << 'CONF'
LogLevel 5
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
CONF
socket=$work/speechd.sock
speech-dispatcher --run-single --log-level 5 --log-dir "$work/log" --config-dir "$work/conf" \
  --communication-method unix_socket --socket-path "$socket" --pid-file "$work/speechd.pid" \
  --timeout 60 \
  > "$work/service.txt" 2>&1 &
service=$!
# The service may hang while it closes its speech thread: it gets two seconds, then is killed.
stop_service() {
  kill "$service" 2> /dev/null
  for _ in $(seq 20); do
    kill -0 "$service" 2> /dev/null || break
    sleep 0.1
  done
  kill -9 "$service" 2> /dev/null
  wait "$service" 2> /dev/null
}
trap stop_service EXIT
for _ in $(seq 50); do
  [ -S "$socket" ] && break
  kill -0 "$service" 2> /dev/null || break
  sleep 0.1
done
if [ ! -S "$socket" ]; then
  echo "SKIP: speech-dispatcher did not start:"
  cat "$work/service.txt"
  exit 77
fi

SPEECHD_ADDRESS=unix_socket:$socket SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$velk" --data-dir "$work/data" --language en --read-out speech \
  --script "$here/startup.velk" --transcript "$work/transcript.txt"
status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: the game ended with status $status"
  cat "$work/transcript.txt"
  exit 1
fi

log=$work/log/speech-dispatcher.log
failed=0
for said in '<speak>Play on this date and hour? (<say-as interpret-as="characters">Y/N</say-as>)</speak>' \
  '<speak>What is your call sign?</speak>' '<speak><say-as interpret-as="characters">JA1ABC</say-as></speak>' \
  '<say-as interpret-as="characters">JST</say-as>. Worked: 0 countries' '[ The commands ]'; do
  if ! grep -qF -- "$said" "$log"; then
    echo "FAIL: the service's log does not hold: $said"
    failed=1
  fi
done
if [ $failed -ne 0 ]; then
  grep -F 'DATA:' "$log" | head -40
  exit 1
fi
echo "the service took every text"
