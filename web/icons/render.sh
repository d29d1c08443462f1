#!/usr/bin/env bash
# Renders the page's icons from src/icon.svg. The PNGs are committed, so building needs no
# renderer; run this after changing the source (rsvg-convert: Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
source ../../scripts/art-fonts.sh
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" -o "icon-$size.png" src/icon.svg
done
