#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots/ from headless runs of the game: every screen and
# every dialog, on a small phone, two portrait phones and a tablet (480x800, 720x1280, 1080x2400,
# 1536x2048) and in a landscape desktop window (window_1280x800), where the game screen is also
# resized in mid-level; and in motion/ of each phone size, frame by frame, a dialog opening and a
# placed answer popping in.
#
#   scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR (default: build) is where the game is built; OUT_DIR (default: docs/screenshots) is
# where the screenshots go. Given an OUT_DIR, the runs' scripts, logs and final settings are kept
# too, in OUT_DIR/runs (scripts/e2e-snapshot.sh compares them between builds).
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
out=${2:-docs/screenshots}
keep_runs=${2:+yes}
work=$(mktemp -d)
finish() {
  if [ -n "$keep_runs" ]; then
    rm -rf "$out/runs"
    mkdir -p "$out"
    cp -R "$work" "$out/runs"
  fi
  rm -rf "$work"
}
trap finish EXIT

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

# Each shot waits for the motion before it to settle: a screen rises out of the background
# over 0.2 s after its load, the pack list's cards arrive over 0.5 s, a dialog opens over 0.18 s.
cat > "$work/tour.txt" <<SCRIPT
frames 15
shot OUT/title.png
tap-object btnPlay
wait 0.8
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
# The dialog opens 2 s after the last placement, and the test network's interstitial 0.1 s
# later: the dialog is shot once that is closed, as the player then sees it.
wait 5.5
tap-object adClose
wait 0.3
shot OUT/level_complete.png
SCRIPT

# Motion, frame by frame at 60 a second: a dialog opening (its first frames, then at rest) and
# a placed answer's digits popping in and its slot's glow.
cat > "$work/motion.txt" <<SCRIPT
frames 3
tap-object btnPlay
wait 0.8
tap-object btnPack1
wait 0.6
tap-object btnHow
wait 0.2
shot OUT/dialog_open_1.png
frames 2
shot OUT/dialog_open_3.png
frames 2
shot OUT/dialog_open_5.png
frames 3
shot OUT/dialog_open_8.png
frames 4
shot OUT/dialog_open_12.png
tap-object alertCanvas2/btnClose
wait 0.5
tap-cell $first
wait 0.3
tap-seq $answer1
frames 2
shot OUT/placement_2.png
frames 3
shot OUT/placement_5.png
frames 3
shot OUT/placement_8.png
frames 4
shot OUT/placement_12.png
frames 6
shot OUT/placement_18.png
frames 12
shot OUT/placement_30.png
SCRIPT

# The game screen on a large board: pack 5, level 1 (10 x 9), fresh, with a slot selected,
# part-way through, refusing a sequence of another length, and celebrating the solved board.
big=assets/Data/Pack4/lst_0.txt
bigslots=$("$levels" print "$big" | awk '/^slots/ { s = 1; next } s && NF == 0 { exit } s')
filled=8
# Its first row slot of five or more cells; the first column slot of five or more; the first
# answer, of another length, among the slots the first $filled placements leave empty.
pick=$(echo "$bigslots" | awk '$2 == "row" && $6 >= 5 { print $1; exit }')
later=$(echo "$bigslots" | awk '$2 == "column" && $6 >= 5 { print $1, $6; exit }')
later_slot=${later% *} later_length=${later#* }
wrong=$(echo "$bigslots" | awk -v n="$filled" -v l="$later_length" '$1 > n && $6 != l { print $NF; exit }')

cat > "$work/board.txt" <<SCRIPT
frames 3
tap-object btnPlay
wait 0.4
tap-object btnPack4
wait 0.5
shot OUT/board_fresh.png
select-slot $pick
wait 0.3
shot OUT/board_selection.png
solve $filled
select-slot $later_slot
wait 0.3
shot OUT/board_midgame.png
tap-seq $wrong
frames 5
shot OUT/board_refusal.png
wait 0.4
tap-object alertCanvas/btnClose
wait 0.3
solve
wait 0.55
shot OUT/board_celebration.png
SCRIPT

# In a desktop window: part-way through, the window is maximised on a 1920x1080 display (the
# open screen is shown scaled), then the level is restarted (laid out anew at the new size).
cat > "$work/resize.txt" <<SCRIPT
frames 3
tap-object btnPlay
wait 0.4
tap-object btnPack4
wait 0.4
solve $filled
select-slot $later_slot
wait 0.3
resize 1920 1080
wait 0.3
shot OUT/board_resized.png
tap-object btnReset
wait 0.5
select-slot $pick
wait 0.3
shot OUT/board_resized_restarted.png
SCRIPT

for size in 480x800 720x1280 1080x2400 1536x2048; do
  dir="$out/$size"
  mkdir -p "$dir" "$work/$size"
  # A player some way in: the first pack done, the second at level 38, coins for hints.
  printf '%s\n' TOTAL_COIN=560 PACK_0_LEVEL=250 PACK_0_COMPLETED=1 PACK_1_LEVEL=37 \
    PACK_2_LEVEL=4 > "$work/$size/settings.txt"
  sed "s|OUT/|$dir/|" "$work/tour.txt" > "$work/$size/tour.txt"
  case "$size" in
    480x800) dpi=240 ;;
    720x1280) dpi=320 ;;
    1080x2400) dpi=420 ;;
    *) dpi=320 ;;
  esac
  "$game" --headless --screen "$size" --dpi "$dpi" --seed 3 --prefs "$work/$size" \
    --assets assets --script "$work/$size/tour.txt" --log "$work/$size/game.log" 2>/dev/null
  mkdir -p "$dir/motion" "$work/$size/motion"
  printf '%s\n' TOTAL_COIN=560 PACK_0_LEVEL=250 PACK_0_COMPLETED=1 PACK_1_LEVEL=37 \
    > "$work/$size/motion/settings.txt"
  sed "s|OUT/|$dir/motion/|" "$work/motion.txt" > "$work/$size/motion.txt"
  "$game" --headless --screen "$size" --dpi "$dpi" --seed 3 --prefs "$work/$size/motion" \
    --assets assets --script "$work/$size/motion.txt" --log "$work/$size/motion.log" 2>/dev/null
  mkdir -p "$work/$size/board"
  printf '%s\n' TOTAL_COIN=560 PACK_4_LEVEL=0 > "$work/$size/board/settings.txt"
  sed "s|OUT/|$dir/|" "$work/board.txt" > "$work/$size/board.txt"
  "$game" --headless --screen "$size" --dpi "$dpi" --seed 3 --prefs "$work/$size/board" \
    --assets assets --script "$work/$size/board.txt" --log "$work/$size/board.log" 2>/dev/null
  echo "$dir: $(ls "$dir" | wc -l) screenshots"
done

# The desktop window: every screen and dialog, the board's five moments and the resize, at a
# desktop's density.
window=1280x800
dir="$out/window_$window"
mkdir -p "$dir" "$work/window/tour" "$work/window/board" "$work/window/resize"
printf '%s\n' TOTAL_COIN=560 PACK_0_LEVEL=250 PACK_0_COMPLETED=1 PACK_1_LEVEL=37 PACK_2_LEVEL=4 \
  > "$work/window/tour/settings.txt"
sed "s|OUT/|$dir/|" "$work/tour.txt" > "$work/window/tour.txt"
"$game" --headless --window "$window" --dpi 160 --seed 3 --prefs "$work/window/tour" \
  --assets assets --script "$work/window/tour.txt" --log "$work/window/tour.log" 2>/dev/null
for run in board resize; do
  printf '%s\n' TOTAL_COIN=560 PACK_4_LEVEL=0 > "$work/window/$run/settings.txt"
  sed "s|OUT/|$dir/|" "$work/$run.txt" > "$work/window/$run.txt"
  "$game" --headless --window "$window" --dpi 160 --seed 3 --prefs "$work/window/$run" \
    --assets assets --script "$work/window/$run.txt" --log "$work/window/$run.log" 2>/dev/null
done
echo "$dir: $(ls "$dir" | wc -l) screenshots"
