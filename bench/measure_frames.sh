#!/usr/bin/env bash
# The headless table of bench/README.md in one command: instructions per step of the game
# screen's benchmark cases, counted by callgrind (so they hold from run to run), on the shipped
# level with the most slots: idle, panel drag/coast, one pulsing cell and the celebration per
# frame, a bare clear-and-present, the drag, the pulse and the celebration drawn with
# nearest-pixel sampling, the first (cold) entry of the level, the same after the screen before
# it stood idle (its pictures read ahead), a later (warm) entry, the first frame of a dialog, a
# placement with the two frames after it, and launch to the first frame; then whole processes
# (the game to its title screen's first frame, beside a bare SDL2 program that presents one
# cleared screen), and resident memory over 200 levels played in one process.
#
#   bench/measure_frames.sh [BUILD_DIR]      (default: build; needs valgrind)
set -euo pipefail
build=${1:-build}
bench="$build/bench/game_frame_bench"
[ -x "$bench" ] || { echo "no $bench: build first (cmake --build $build)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
show() {  # name instructions-per-step
  awk -v v="$2" -v name="$1" \
    'BEGIN { if (v >= 1e6) s = sprintf("%.2f M", v / 1e6); else s = sprintf("%.1f K", v / 1e3);
             printf "%-28s %14.0f instructions  (%s)\n", name, v, s }'
}
measure() {  # name iterations
  SLOTWISE_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect='slotwise::bench::(anonymous namespace)::MeasuredStep*' \
    --callgrind-out-file="$out/$1.out" "$bench" --benchmark_filter="^$1(/|$)" >/dev/null 2>&1
  local total
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$1.out")
  show "$1" "$(awk -v n="$2" -v t="$total" 'BEGIN { printf "%.0f", t / n }')"
}
whole() {  # name command...
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" "$@" >/dev/null 2>&1
  show "$name" "$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$name.out")"
}
measure GameIdle 200
measure GamePanelDragAndCoast 129
measure GamePanelDragAndCoastNearest 129
measure GameOneCellPulsing 58
measure GameOneCellPulsingNearest 58
measure GameCelebration 90
measure GameCelebrationNearest 90
measure BareClearAndPresent 50
measure ColdEntry 1
measure ColdEntryAfterIdle 1
measure WarmEntry 5
measure DialogOpen 3
measure DialogOpenAfterIdle 3
measure Placement 3
measure LaunchToFirstFrame 1
measure BareLaunch 2
printf 'frames 1\nquit\n' > "$out/first_frame.txt"
mkdir -p "$out/prefs"
whole ProcessToFirstFrame "$build/app/slotwise" --headless --screen 720x1280 --dpi 320 \
  --seed 11 --prefs "$out/prefs" --script "$out/first_frame.txt" --log "$out/game.log"
whole BareSdl2Process "$build/bench/bare_sdl2"
if [ -x "$build/bench/long_session_bench" ]; then
  "$build/bench/long_session_bench" --benchmark_format=json 2>/dev/null |
    awk -F': ' '/"rss_MB_after_5"|"rss_MB_after_last"/ { gsub(/[",]/, "", $1); gsub(/,/, "", $2);
                 printf "%-28s %14.1f MB\n", $1, $2 }'
fi
