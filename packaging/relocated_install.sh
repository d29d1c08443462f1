#!/usr/bin/env bash
# The game as installed, then moved elsewhere as a whole: it finds its data beside itself and
# plays; without its data, and without a display, it says why and ends with status 1; --version
# prints the version.
#   relocated_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
game="$work/moved/bin/slotwise"
test "$("$game" --version)" = "slotwise $version"
cat >"$work/script.txt" <<SCRIPT
frames 2
tap-object btnPlay
wait 0.3
expect scene LevelScene
expect labels.txtHeader "CHOOSE A PACK"
SCRIPT
"$game" --headless --prefs "$work/prefs" --script "$work/script.txt" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
# No display: SDL's offscreen driver stands for a session without one.
status=0
SDL_VIDEODRIVER=offscreen "$game" --prefs "$work/prefs" >"$work/log" 2>&1 || status=$?
test "$status" -eq 1
grep -q "needs a display" "$work/log"
mv "$work/moved/share/slotwise" "$work/elsewhere"
status=0
"$game" --headless --prefs "$work/prefs" >"$work/log" 2>&1 || status=$?
test "$status" -eq 1
grep -q "Cannot find the game's data" "$work/log"
# --assets still says where the data is.
"$game" --headless --assets "$work/elsewhere" --prefs "$work/prefs" --script "$work/script.txt" \
  >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
echo "moved install: runs, finds its data, and says why when it cannot"
