#!/usr/bin/env bash
# Checks every tracked C and C++ file against the project's .clang-format with Debian's
# clang-format 14, changing nothing. Prints the files whose formatting differs and exits 1 when
# there is any (2 when the check itself cannot run). To see what would change in one file:
#   clang-format-14 --style=file FILE | diff -u FILE -
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh format

# Another clang-format breaks lines differently, so the check names its version.
CLANG_FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$CLANG_FORMAT" >/dev/null; then
  echo "check-format: $CLANG_FORMAT not found" >&2
  exit 2
fi
if ! "$CLANG_FORMAT" --style=file --dump-config >/dev/null; then
  echo "check-format: $CLANG_FORMAT cannot read .clang-format" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' \
                          '*.hxx' '*.inc')
differ=()
for f in "${files[@]}"; do
  if ! "$CLANG_FORMAT" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    differ+=("$f")
  fi
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (${#differ[@]} of ${#files[@]} files):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "All ${#files[@]} C and C++ files are formatted as .clang-format says."
