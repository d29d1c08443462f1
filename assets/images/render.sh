#!/usr/bin/env bash
# Renders the SVG sources in src/ to the PNGs the game loads. The PNGs are committed, so building
# and running the game needs no renderer; run this after changing a source
# (rsvg-convert comes with the Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
source ../../scripts/art-fonts.sh
for svg in src/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -o "$name.png" "$svg"
done
