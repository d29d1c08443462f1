#!/usr/bin/env bash
# Keeps everything the headless game's end-to-end runs show, so that two builds can be compared
# with `diff -r`: a refactor that changes nothing a player sees leaves the two folders identical.
#
#   scripts/e2e-snapshot.sh BUILD_DIR OUT_DIR
#
# Every end-to-end test of tests/e2e that BUILD_DIR's ctest knows is run with the same game,
# settings and arguments as its test, through this checkout's tests/e2e/run_game_script.sh. Its
# script is run with a state dump and a screenshot added before every group of expect lines and
# at its end (`dump` and `shot` take no frame, so the run is the test's own); OUT_DIR/e2e/NAME
# keeps them with the run's log, error output, exit status and final preferences folder. The
# other e2e tests there (a signal, a held save, refused script files) keep their exit status and
# output. Then scripts/screenshots.sh makes its screenshots of BUILD_DIR's game (with this
# checkout's assets) into OUT_DIR/screenshots, with its runs' scripts, logs and settings.
#
# What would differ between two runs of one build is fixed or taken out: the game's randomness
# has the tests' seeds, the headless clock runs 1/60 s a frame, and the temporary folders, the
# build folder, the source folders and OUT_DIR are written as <work>, <build>, <source>, <here>
# and <out> in every text kept, and the process number in a save's temporary file as <pid>. Two
# runs of one build give identical folders.
#
# To compare a change against its parent:
#   git worktree add /tmp/parent HEAD~ && cmake -S /tmp/parent -B /tmp/parent/build ... && build
#   scripts/e2e-snapshot.sh /tmp/parent/build /tmp/before
#   scripts/e2e-snapshot.sh build /tmp/after && diff -r /tmp/before /tmp/after
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${SLOTWISE_JOBS:-4}
for tool in "$build/app/slotwise" "$build/tools/slotwise-levels"; do
  if [ ! -x "$tool" ]; then
    echo "$tool is missing: build the game in $build first" >&2
    exit 1
  fi
done
command -v python3 > /dev/null || { echo "python3 is needed to read ctest's test list" >&2; exit 1; }
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
rm -rf "$out/e2e" "$out/screenshots"
mkdir -p "$out/e2e"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each test as one file of NUL-separated words: its name, then its command.
ctest --test-dir "$build" --show-only=json-v1 -R '^e2e_' > "$work/tests.json"
python3 - "$work/tests.json" "$work/tests" <<'PY'
import json, os, sys
tests = json.load(open(sys.argv[1]))["tests"]
os.makedirs(sys.argv[2])
for test in tests:
    if not any("/tests/e2e/" in word for word in test["command"]):
        continue
    with open(os.path.join(sys.argv[2], test["name"]), "w") as f:
        f.write("\0".join([test["name"]] + test["command"]) + "\0")
PY

# Paths that differ between runs, builds or checkouts, as placeholders (the temporary folders
# first, since they may lie inside another).
clean() { # clean FILE...
  local file
  for file in "$@"; do
    [ -f "$file" ] || continue
    LC_ALL=C sed -i -e "s|$work|<work>|g" -e "s|$out|<out>|g" -e "s|$build|<build>|g" \
      -e "s|$source_dir|<source>|g" -e "s|$here|<here>|g" -e "s|/tmp/tmp\.[A-Za-z0-9]*|<work>|g" \
      -e "s|\.tmp\.[0-9][0-9]*|.tmp.<pid>|g" \
      "$file" 2> /dev/null || true
  done
}
clean_tree() { # clean_tree DIR: every text file below DIR
  find "$1" -type f ! -name '*.png' -print0 | while IFS= read -r -d '' file; do clean "$file"; done
}

# The test's script with a dump and a shot before each group of expects and at the end.
annotate() { # annotate SCRIPT KEEP_DIR > annotated script
  awk -v keep="$2" '
    function mark() { n++; printf "dump %s/%03d.json\nshot %s/%03d.png\n", keep, n, keep, n }
    /^[ \t]*expect[ \t]/ { if (!inside) mark(); inside = 1; print; next }
    /^[ \t]*(#|$)/ { print; next }
    { inside = 0; print }
    END { mark() }' "$1"
}

run_test() { # run_test FILE
  local words=() name keep status=0
  mapfile -d '' words < "$1"
  name=${words[0]}
  keep="$out/e2e/$name"
  mkdir -p "$keep/points"
  if [[ ${words[1]} == */tests/e2e/run_game_script.sh ]]; then
    # GAME ASSETS LEVELS SCRIPT [options]: the script is the annotated copy.
    local args=("${words[@]:2}") script=${words[5]}
    annotate "$script" "$keep/points" > "$work/$name.txt"
    args[3]="$work/$name.txt"
    SLOTWISE_E2E_KEEP="$keep/run" "$here/tests/e2e/run_game_script.sh" "${args[@]}" \
      > "$keep/output" 2>&1 || status=$?
  else
    "${words[@]:1}" > "$keep/output" 2>&1 || status=$?
  fi
  echo "$status" > "$keep/status"
  # The annotated script's name and the dumps' folder, as the test's own script.
  sed -i -e "s|$work/$name.txt|<script>|g" "$keep/output" "$keep/run/stderr" 2> /dev/null || true
  clean_tree "$keep"
  echo "$name: exit $status, $(find "$keep/points" -name '*.json' | wc -l) dumps"
}

running=0
for file in "$work/tests"/*; do
  run_test "$file" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

"$here/scripts/screenshots.sh" "$build" "$out/screenshots" > "$out/screenshots.output" 2>&1 || {
  echo "scripts/screenshots.sh failed:" >&2
  cat "$out/screenshots.output" >&2
  exit 1
}
clean_tree "$out/screenshots"
clean "$out/screenshots.output"
echo "$out: $(find "$out" -type f | wc -l) files"
