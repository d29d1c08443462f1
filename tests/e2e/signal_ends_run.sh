#!/usr/bin/env bash
# A signal ends a headless script run at once, with a failing status: the script's waits do not
# outlive a quit. The script would take minutes of frames; the run is stopped once it has begun.
#
#   signal_ends_run.sh GAME ASSETS
set -euo pipefail
game=$1 assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ echo "frames 2"; for _ in $(seq 200); do echo "wait 3600"; done; } > "$work/long.txt"
for signal in TERM; do
  "$game" --headless --seed 1 --prefs "$work/prefs" --assets "$assets" --script "$work/long.txt" \
    --log "$work/game.log" 2> "$work/stderr" &
  pid=$!
  # Until the title screen is up: the window layer takes over the signals before any screen loads
  # (the settings line comes earlier), and the ad controllers log as the title screen is built.
  for _ in $(seq 400); do
    grep -qF "RewardAds:" "$work/game.log" 2>/dev/null && break
    sleep 0.05
  done
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "SIG$signal: the cut-short run reported success"; exit 1
  fi
  grep -qF "The run ended before its script did" "$work/stderr" || {
    echo "SIG$signal: no message"; cat "$work/stderr"; exit 1; }
  rm -f "$work/game.log"
done
echo "1 passed, 0 failed"
