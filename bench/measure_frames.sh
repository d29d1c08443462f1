#!/usr/bin/env bash
# Instructions per step of the game screen's benchmark cases, counted by callgrind (so they hold
# from run to run): idle, panel drag/coast, one pulsing cell and the celebration per frame, a
# bare clear-and-present, the drag, the pulse and the celebration drawn with nearest-pixel
# sampling (beside the smooth drawing players get, they give its cost), the set-up of the level
# with the most slots, launch to the first frame.
#
#   bench/measure_frames.sh [BUILD_DIR]      (default: build; needs valgrind)
set -euo pipefail
build=${1:-build}
bench="$build/bench/game_frame_bench"
[ -x "$bench" ] || { echo "no $bench: build first (cmake --build $build)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
measure() {  # name iterations
  SLOTWISE_BENCH_ITERATIONS=$2 valgrind --tool=callgrind --collect-atstart=no \
    --toggle-collect='slotwise::bench::(anonymous namespace)::MeasuredStep*' \
    --callgrind-out-file="$out/$1.out" "$bench" --benchmark_filter="^$1(/|$)" >/dev/null 2>&1
  local total
  total=$(awk '/^(summary|totals):/ {print $2; exit}' "$out/$1.out")
  awk -v n="$2" -v t="$total" -v name="$1" \
    'BEGIN { v = t / n; if (v >= 1e6) s = sprintf("%.2f M", v / 1e6); else s = sprintf("%.1f K", v / 1e3);
             printf "%-24s %14.0f instructions  (%s)\n", name, v, s }'
}
measure GameIdle 200
measure GamePanelDragAndCoast 129
measure GamePanelDragAndCoastNearest 129
measure GameOneCellPulsing 58
measure GameOneCellPulsingNearest 58
measure GameCelebration 90
measure GameCelebrationNearest 90
measure BareClearAndPresent 50
measure SetUpMostSlots 5
measure LaunchToFirstFrame 2
measure BareLaunch 2
