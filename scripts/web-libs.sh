#!/usr/bin/env bash
# The recipe of the web build's libraries, run by scripts/web-prefix.sh (which keys its cache on
# this file): gets Debian's source packages into WORK and builds them with Emscripten into PREFIX.
#
#   web-libs.sh --sources      # the source packages it builds
#   web-libs.sh WORK PREFIX
set -euo pipefail
SOURCES=(libsdl2 zlib libpng1.6 freetype libsdl2-ttf libsdl2-mixer libsdl2-image nlohmann-json3 cli11)
if [ "${1:-}" = "--sources" ]; then
  echo "${SOURCES[@]}"
  exit 0
fi
WORK=$1
PREFIX=$2
LOGS="$WORK/logs"
JOBS=${JOBS:-4}
mkdir -p "$LOGS"
cd "$WORK"
# apt-get source as root warns that it cannot drop to the _apt user; it works all the same. A
# mirror may list a version whose files it does not serve (seen on security mirrors), so each
# package falls back to its next listed version.
for s in "${SOURCES[@]}"; do
  ok=0
  for v in $(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -Vr -u); do
    if apt-get source -qq "$s=$v" >>"$LOGS/apt-source.log" 2>&1; then
      ok=1
      break
    fi
  done
  if [ $ok -eq 0 ]; then
    tail -n 20 "$LOGS/apt-source.log" >&2
    echo "web-prefix: could not get the source of $s" >&2
    exit 1
  fi
done
src() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
# Emscripten adds its own old SDL headers to every compile unless told there is no SDL port.
export CFLAGS="-Oz -sUSE_SDL=0" CXXFLAGS="-Oz -sUSE_SDL=0" LDFLAGS="-sUSE_SDL=0"

cmake_build() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$WORK/build-$name" "${CMAKE_COMMON[@]}" "$@" >"$LOGS/$name.log" 2>&1 &&
    cmake --build "$WORK/build-$name" -j"$JOBS" >>"$LOGS/$name.log" 2>&1 &&
    cmake --install "$WORK/build-$name" >>"$LOGS/$name.log" 2>&1 || {
    tail -n 40 "$LOGS/$name.log" >&2
    echo "web-prefix: $name failed (log: $LOGS/$name.log)" >&2
    return 1
  }
}

build_sdl2() {
  # SDL2's scaler, blitters and fills draw most of every frame of the page: SDL2 is built for
  # speed, at its Release type's -O3 alone. With -Oz first, emcc keeps -Oz's "inline nothing
  # not marked inline" even though the later -O3 sets clang's level.
  local CFLAGS="-sUSE_SDL=0"
  export CFLAGS
  cmake_build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_STATIC_PIC=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF
}

build_zlib_png_freetype() {
  # zlib's own configure: its CMake build fails on Debian's tarball and renames zconf.h in place.
  (cd "$(src zlib)" && emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j"$JOBS" libz.a && emmake make install) >"$LOGS/zlib.log" 2>&1 || {
    tail -n 40 "$LOGS/zlib.log" >&2
    echo "web-prefix: zlib failed" >&2
    return 1
  }
  cmake_build libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF -DZLIB_ROOT="$PREFIX" \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  # FreeType with only what a TrueType font needs (its other font formats are most of its
  # size), against that zlib: its bundled copy clashes at link.
  cat >"$(src freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  cmake_build freetype "$(src freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_headers() {
  cmake_build json "$(src nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
  cmake_build cli11 "$(src cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
    -DCLI11_BUILD_DOCS=OFF -DCLI11_SINGLE_FILE=OFF
}

build_sdl2 &
p1=$!
build_zlib_png_freetype &
p2=$!
build_headers &
p3=$!
fail=0
wait $p1 || fail=1
wait $p2 || fail=1
wait $p3 || fail=1
[ $fail -eq 0 ] || exit 1

SDL_DIRS=(-DSDL2_DIR="$PREFIX/lib/cmake/SDL2")
cmake_build ttf "$(src libsdl2-ttf)" "${SDL_DIRS[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON &
p1=$!
cmake_build mixer "$(src libsdl2-mixer)" "${SDL_DIRS[@]}" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF &
p2=$!
cmake_build image "$(src libsdl2-image)" "${SDL_DIRS[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_INSTALL=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$PREFIX/include" -DPNG_LIBRARY="$PREFIX/lib/libpng.a" \
  -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" &
p3=$!
wait $p1 || fail=1
wait $p2 || fail=1
wait $p3 || fail=1
[ $fail -eq 0 ] || exit 1
