#!/usr/bin/env bash
# Runs one end-to-end script in the headless game, in a fresh preferences folder and a fresh
# assets folder that joins the shipped art to the hand-made test levels.
#
#   run_game_script.sh GAME ASSETS LEVELS SCRIPT [--settings 'KEY=V ...'] [--log-has TEXT]...
#                      [--log-lacks TEXT]... [--screen WxH | --window WxH] [--dpi N]
#                      [--game-arg ARG]... [--status N] [--err-has TEXT]... [--unsaveable]
#
# The script's own expects decide most of the outcome; --log-has and --log-lacks check lines of
# the game's log afterwards, --err-has what the run printed on its error output (where a failing
# script command says why); --status is the exit status the run must end with (default 0).
# --unsaveable puts a folder where the settings file goes, so that every save fails.
# With SLOTWISE_E2E_KEEP=DIR set, the run's log, error output and preferences folder are copied
# into DIR before its work folder goes (scripts/e2e-snapshot.sh keeps them to compare builds).
set -euo pipefail
game=$1 assets=$2 levels=$3 script=$4
shift 4
settings="" screen="720x1280" window="" dpi="320" unsaveable=0
has=() lacks=() extra=() errHas=() expected=0
while [ $# -gt 0 ]; do
  case "$1" in
    --settings) settings=$2; shift 2 ;;
    --log-has) has+=("$2"); shift 2 ;;
    --log-lacks) lacks+=("$2"); shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --game-arg) extra+=("$2"); shift 2 ;;
    --status) expected=$2; shift 2 ;;
    --err-has) errHas+=("$2"); shift 2 ;;
    --unsaveable) unsaveable=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
keep() {
  if [ -n "${SLOTWISE_E2E_KEEP:-}" ]; then
    mkdir -p "$SLOTWISE_E2E_KEEP"
    cp -R "$work/prefs" "$SLOTWISE_E2E_KEEP/prefs"
    cp "$work/game.log" "$SLOTWISE_E2E_KEEP/game.log" 2>/dev/null || true
    cp "$work/stderr" "$SLOTWISE_E2E_KEEP/stderr" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap keep EXIT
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
if [ $unsaveable -eq 1 ]; then mkdir -p "$work/prefs/settings.txt"; fi
status=0
size=(--screen "$screen")
if [ -n "$window" ]; then size=(--window "$window"); fi
"$game" --headless "${size[@]}" --dpi "$dpi" --seed 11 --prefs "$work/prefs" \
  --assets "$work/assets" --script "$script" --log "$work/game.log" \
  ${extra[@]+"${extra[@]}"} 2>"$work/stderr" || status=$?
cat "$work/stderr" >&2
if [ $status -ne "$expected" ]; then
  echo "exit status $status, not $expected"
  echo "--- game log ---"; cat "$work/game.log" || true
  exit $(( status != 0 ? status : 1 ))
fi
for text in "${errHas[@]+"${errHas[@]}"}"; do
  if ! grep -qF -- "$text" "$work/stderr"; then
    echo "the error output lacks: $text"; exit 1
  fi
done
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
