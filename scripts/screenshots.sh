#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots/ from headless runs of the game: every screen and
# every dialog, on three portrait phones (720x1280, 1080x2400, 1536x2048).
#
#   scripts/screenshots.sh [BUILD_DIR]      (default: build; the game must be built there)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/app/slotwise"
levels="$build/tools/slotwise-levels"
for tool in "$game" "$levels"; do
  if [ ! -x "$tool" ]; then
    echo "$tool is missing: build the game first (./test or cmake --build $build)" >&2
    exit 1
  fi
done
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The level shown: pack 2, level 38. Its first slot (a row) is filled and its second selected;
# the third slot's answer, of another length, is then refused.
level=assets/Data/Pack1/lst_37.txt
slots=$("$levels" print "$level" | awk '/^slots/ { for (i = 0; i < 3; i++) { getline; print } exit }')
cell() { # "r0 c2-5" -> "0 2"
  echo "$1" | awk -v n="$2" 'NR == n { r = substr($3, 2); split(substr($4, 2), c, "-"); print r, c[1] }'
}
answer() { echo "$1" | awk -v n="$2" 'NR == n { print $NF }'; }
first=$(cell "$slots" 1) second=$(cell "$slots" 2)
answer1=$(answer "$slots" 1) answer3=$(answer "$slots" 3)

cat > "$work/tour.txt" <<SCRIPT
frames 3
shot OUT/title.png
tap-object btnPlay
wait 0.4
shot OUT/packs.png
tap-object btnPack1
wait 0.4
tap-cell $first
tap-seq $answer1
wait 0.3
tap-cell $second
wait 0.3
shot OUT/game.png
tap-object btnSetting
wait 0.3
shot OUT/settings.png
tap-object canvasSetting/btnClose
wait 0.3
tap-object btnHint
wait 0.4
shot OUT/hint.png
tap-object alertCanvas2/btnClose
wait 0.4
tap-object btnHow
wait 0.4
shot OUT/how_to_play.png
tap-object alertCanvas2/btnClose
wait 0.4
tap-seq $answer3
wait 0.5
shot OUT/message.png
tap-object alertCanvas/btnClose
wait 0.3
solve
wait 2.05
shot OUT/level_complete.png
SCRIPT

for size in 720x1280 1080x2400 1536x2048; do
  dir="$out/$size"
  mkdir -p "$dir" "$work/$size"
  # A player some way in: the first pack done, the second at level 38, coins for hints.
  printf '%s\n' TOTAL_COIN=560 PACK_0_LEVEL=250 PACK_0_COMPLETED=1 PACK_1_LEVEL=37 \
    PACK_2_LEVEL=4 > "$work/$size/settings.txt"
  sed "s|OUT/|$dir/|" "$work/tour.txt" > "$work/$size/tour.txt"
  case "$size" in
    720x1280) dpi=320 ;;
    1080x2400) dpi=420 ;;
    *) dpi=320 ;;
  esac
  "$game" --headless --screen "$size" --dpi "$dpi" --seed 3 --prefs "$work/$size" \
    --assets assets --script "$work/$size/tour.txt" --log "$work/$size/game.log" 2>/dev/null
  echo "$dir: $(ls "$dir" | wc -l) screenshots"
done
