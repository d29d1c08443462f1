#!/usr/bin/env bash
# One game on one save: while a run holds a preferences folder, a second run on the same folder
# says so and ends with status 2, writing nothing; a run with a folder of its own is not affected,
# and once the first run has ended the folder can be used again.
#
#   one_game_per_save.sh GAME ASSETS
set -euo pipefail
game=$1 assets=$2
work=$(mktemp -d)
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
{ echo "frames 2"; for _ in $(seq 200); do echo "wait 3600"; done; } > "$work/long.txt"
printf 'frames 2\nquit\n' > "$work/short.txt"
mkdir -p "$work/save"
printf 'TOTAL_COIN=30\n' > "$work/save/settings.txt"
"$game" --headless --seed 1 --prefs "$work/save" --assets "$assets" --script "$work/long.txt" \
  --log "$work/first.log" 2> "$work/first.err" &
first=$!
for _ in $(seq 400); do
  grep -qF "RewardAds:" "$work/first.log" 2>/dev/null && break
  sleep 0.05
done
run() {  # run NAME PREFS: the short script; prints the exit status
  local status=0
  "$game" --headless --seed 1 --prefs "$2" --assets "$assets" --script "$work/short.txt" \
    --log "$work/$1.log" > /dev/null 2> "$work/$1.err" || status=$?
  echo "$status"
}
status=$(run second "$work/save")
if [ "$status" -ne 2 ]; then
  echo "a second run on a held save ended with $status, not 2"; cat "$work/second.err"; exit 1
fi
grep -qF "already running with the save in $work/save" "$work/second.err" || {
  echo "no clear message:"; cat "$work/second.err"; exit 1; }
status=$(run own "$work/own")
if [ "$status" -ne 0 ]; then
  echo "a run with its own folder ended with $status"; cat "$work/own.err"; exit 1
fi
kill "$first"
wait "$first" || true
first=""
status=$(run later "$work/save")
if [ "$status" -ne 0 ]; then
  echo "the save stayed taken after its run ended ($status)"; cat "$work/later.err"; exit 1
fi
[ "$(cat "$work/save/settings.txt")" = "TOTAL_COIN=30" ] || { echo "the save changed"; exit 1; }
echo "1 passed, 0 failed"
