#!/usr/bin/env bash
# Builds the game for the browser into $BUILD_DIR (default build-web); the folder to serve is
# $BUILD_DIR/site. Installs what is missing and builds the web libraries first when the cache
# has none for these versions (scripts/web-prefix.sh). Extra arguments go to CMake.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
export NODE_PATH=/usr/share/nodejs
PREFIX=$(scripts/web-prefix.sh | tail -n 1)
BUILD_DIR=${BUILD_DIR:-build-web}
JOBS=${JOBS:-$(nproc)}
# A build folder made against another prefix would keep finding the old libraries: start it anew.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -qF "CMAKE_PREFIX_PATH:UNINITIALIZED=$PREFIX" \
  "$BUILD_DIR/CMakeCache.txt"; then
  rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
fi
# Linked at -Os, not -Oz: at -Oz the C library's memcpy and memset copy a byte at a time, and
# the page copies and clears whole screens of pixels with them (the code stays small, as it is
# built at -Oz).
EXTRA=()
if [ "${CI:-}" = "true" ]; then EXTRA+=(-DSLOTWISE_WERROR=ON); fi
emcmake cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG -flto" -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL="-Os" \
  -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_CXX_LINKER_LAUNCHER="env;NODE_PATH=$NODE_PATH" \
  "${EXTRA[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
echo "The site folder: $ROOT/$BUILD_DIR/site"
