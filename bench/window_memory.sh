#!/usr/bin/env bash
# Resident memory of the game in a real window under Xvfb (Mesa's software GL): the game plays
# 30 levels of pack 2 from the title by a script, and its resident set size is read once a
# second; printed are the size at the title, after the first level and after the last.
#
#   bench/window_memory.sh [BUILD_DIR]      (default: build; needs xvfb-run)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
game="$build/app/slotwise"
[ -x "$game" ] || { echo "no $game: build first (cmake --build $build)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
{
  echo "wait 1"
  echo "tap-object btnPlay"
  echo "wait 1.5"
  echo "tap-object btnPack1"
  echo "wait 2"
  for level in $(seq 1 30); do
    echo "solve"
    echo "wait 2.2"
    echo "tap-object btnNext"
    # A pause after the first level and after the last, read from outside.
    if [ "$level" = 1 ] || [ "$level" = 30 ]; then echo "wait 6"; else echo "wait 0.3"; fi
  done
  echo "quit"
} > "$out/play.txt"
mkdir -p "$out/prefs"
cat > "$out/run.sh" <<RUN
#!/usr/bin/env bash
"$game" --screen 540x960 --seed 11 --ads none --prefs "$out/prefs" --assets "$here/assets" \\
  --script "$out/play.txt" --log "$out/game.log" >/dev/null 2>&1 &
pid=\$!
while kill -0 \$pid 2>/dev/null; do
  awk '/VmRSS/ { print \$2 }' /proc/\$pid/status 2>/dev/null || true
  sleep 1
done > "$out/rss.txt"
RUN
chmod +x "$out/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$out/run.sh"
levels=$(grep -c "Completed" "$out/game.log" || true)
# The title: the third second; the first level: the largest size in the first 20 seconds (the
# level and the pause after it); the last: the largest in the last seconds.
awk -v levels="$levels" '
  { kb[NR] = $1 }
  END {
    n = NR
    title = kb[3]
    after_first = 0
    for (i = 4; i <= n && i <= 20; ++i) if (kb[i] > after_first) after_first = kb[i]
    last = 0
    for (i = n - 4; i <= n; ++i) if (i > 0 && kb[i] > last) last = kb[i]
    printf "levels played                %d\n", levels
    printf "resident at the title        %.0f MB\n", title / 1024
    printf "the first 20 s (first level) %.0f MB\n", after_first / 1024
    printf "after the last level         %.0f MB\n", last / 1024
  }' "$out/rss.txt"
