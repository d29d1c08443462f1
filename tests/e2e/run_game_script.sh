#!/usr/bin/env bash
# Runs one end-to-end script in the headless game, in a fresh preferences folder and a fresh
# assets folder that joins the shipped art to the hand-made test levels.
#
#   run_game_script.sh GAME ASSETS LEVELS SCRIPT [--settings 'KEY=V ...'] [--log-has TEXT]...
#                      [--log-lacks TEXT]... [--screen WxH | --window WxH] [--dpi N]
#                      [--game-arg ARG]...
#
# The script's own expects decide most of the outcome; --log-has and --log-lacks check lines of
# the game's log afterwards.
set -euo pipefail
game=$1 assets=$2 levels=$3 script=$4
shift 4
settings="" screen="720x1280" window="" dpi="320"
has=() lacks=() extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --settings) settings=$2; shift 2 ;;
    --log-has) has+=("$2"); shift 2 ;;
    --log-lacks) lacks+=("$2"); shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --game-arg) extra+=("$2"); shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefs" "$work/assets"
for dir in images fonts sounds; do
  ln -s "$assets/$dir" "$work/assets/$dir"
done
if [ -f "$assets/build_settings.txt" ]; then
  ln -s "$assets/build_settings.txt" "$work/assets/build_settings.txt"
fi
ln -s "$levels/Data" "$work/assets/Data"
if [ -n "$settings" ]; then
  for pair in $settings; do echo "$pair"; done > "$work/prefs/settings.txt"
fi
status=0
size=(--screen "$screen")
if [ -n "$window" ]; then size=(--window "$window"); fi
"$game" --headless "${size[@]}" --dpi "$dpi" --seed 11 --prefs "$work/prefs" \
  --assets "$work/assets" --script "$script" --log "$work/game.log" \
  ${extra[@]+"${extra[@]}"} || status=$?
if [ $status -ne 0 ]; then
  echo "--- game log ---"; cat "$work/game.log" || true
  exit $status
fi
for text in "${has[@]+"${has[@]}"}"; do
  if ! grep -qF -- "$text" "$work/game.log"; then
    echo "the log lacks: $text"; echo "--- game log ---"; cat "$work/game.log"; exit 1
  fi
done
for text in "${lacks[@]+"${lacks[@]}"}"; do
  if grep -qF -- "$text" "$work/game.log"; then
    echo "the log has: $text"; echo "--- game log ---"; cat "$work/game.log"; exit 1
  fi
done
echo "1 passed, 0 failed"
