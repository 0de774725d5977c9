#!/usr/bin/env bash
# Runs one scripted session of the game, on the virtual machine unless it asks for the window:
#   run_scenario.sh VELK SCRIPT WORKDIR
# WORKDIR is made fresh and is the working directory of the run (screenshots land there);
# WORKDIR/data is the data directory, filled from the folder SCRIPT-without-.velk + ".d"
# when the scenario brings one, then with the shipped data; WORKDIR/transcript.txt is the
# transcript. Lines of the script that start with "#!" add options to the command line,
# for example
#   #! --start "2026-01-15 12:00:00"
# "#! status N" expects exit status N instead of 0, "#! window" runs the real window
# backend in real time (CTest gives it SDL's dummy drivers), and "#! env NAME=VALUE" sets
# an environment variable for the run. The game runs without the caller's locale (LC_ALL,
# LC_MESSAGES, LANG), which would choose its language, unless "#! env" sets one. Only the scenario's own "#!"
# lines count, not those of the files it includes. The transcript is printed when the run
# does not end as expected.
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 VELK SCRIPT WORKDIR" >&2
  exit 2
fi
velk=$(realpath "$1")
script=$(realpath "$2")
workdir=$3

rm -rf "$workdir"
mkdir -p "$workdir/data"
bundle="${script%.velk}.d"
if [ -d "$bundle" ]; then
  cp -R "$bundle/." "$workdir/data/"
fi

options=()
environment=(-u LC_ALL -u LC_MESSAGES -u LANG)
expected=0
backend=(--headless)
while IFS= read -r line; do
  words=()
  # xargs splits the line into words, honouring quotes, without running anything.
  mapfile -t words < <(printf '%s\n' "${line#\#!}" | xargs -n1 printf '%s\n')
  [ ${#words[@]} -eq 0 ] && continue
  if [ "${words[0]}" = status ]; then
    expected=${words[1]:?"#! status needs a number"}
  elif [ "${words[0]}" = window ]; then
    backend=()
  elif [ "${words[0]}" = env ]; then
    for setting in "${words[@]:1}"; do
      if [[ ! "$setting" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; then
        echo "scenario $(basename "$script"): #! env wants NAME=VALUE, not \"$setting\"" >&2
        exit 1
      fi
      environment+=("$setting")
    done
  else
    options+=("${words[@]}")
  fi
done < <(grep '^#!' "$script")

cd "$workdir" || exit 1
env "${environment[@]}" "$velk" "${backend[@]}" --script "$script" --data-dir data --transcript transcript.txt "${options[@]}"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "scenario $(basename "$script"): exit status $status, expected $expected" >&2
  echo "---- transcript ----" >&2
  cat transcript.txt >&2 2>/dev/null
  exit 1
fi
exit 0
