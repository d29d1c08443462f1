#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, zlib, libpng, FreeType, SDL2_ttf, SDL2_mixer with
# WAV only, SDL2_image with PNG only, nlohmann-json, CLI11) with Emscripten from Debian's source
# packages, into a cache folder keyed by the compiler's and the packages' versions. Prints the
# prefix on the last line of its output. Nothing is fetched from anywhere but the Debian mirror.
#
#   scripts/web-prefix.sh            # $SLOTWISE_WEB_CACHE or ~/.cache/slotwise-web
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
"$ROOT/scripts/web-deps.sh"

# Debian's emcc runs on Debian's Node.js modules even when another Node.js comes first on the PATH.
export NODE_PATH=/usr/share/nodejs
RECIPE="$ROOT/scripts/web-libs.sh"
read -r -a SOURCES <<<"$("$RECIPE" --sources)"

# The cache key: the compiler, every source package's version and the recipe.
# sed reads the whole output: with head, emcc may stop on a broken pipe and fail the script.
key_text=$(emcc --version | sed -n 1p)
if ! apt-cache showsrc "${SOURCES[0]}" 2>/dev/null | grep -q '^Version:'; then
  # The source lists were never fetched since the deb-src entry came.
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
for s in "${SOURCES[@]}"; do
  v=$(apt-cache showsrc "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  if [ -z "$v" ]; then
    echo "web-prefix: no source package $s (is the deb-src entry there? run apt-get update)" >&2
    exit 1
  fi
  key_text+=" $s=$v"
done
key_text+=" $(sha256sum "$RECIPE" | cut -c1-16)"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
CACHE=${SLOTWISE_WEB_CACHE:-$HOME/.cache/slotwise-web}
PREFIX="$CACHE/prefix-$key"
mkdir -p "$CACHE"
# One build at a time: a second run waits for the first and then finds its prefix.
exec 9>"$CACHE/.lock"
flock 9
if [ -f "$PREFIX/.complete" ]; then
  touch "$PREFIX/.complete"  # when it was last used
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
echo "Building the web libraries into $PREFIX (logs in $WORK/logs)" >&2
"$RECIPE" "$WORK" "$PREFIX"
touch "$PREFIX/.complete"
rm -rf "$WORK"
# Prefixes that no build used for a month go; others may still serve another checkout.
for old in "$CACHE"/prefix-*; do
  if [ "$old" != "$PREFIX" ] && [ -z "$(find "$old/.complete" -mtime -30 2>/dev/null)" ]; then
    rm -rf "$old" "$CACHE/work-${old##*/prefix-}"
  fi
done
echo "$PREFIX"
