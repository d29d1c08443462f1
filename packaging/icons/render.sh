#!/usr/bin/env bash
# Renders the desktop icon's sizes for the icon theme, and the window's icon, from slotwise.svg.
# The PNGs are committed, so building needs no renderer; run this after changing the source
# (rsvg-convert: Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
source ../../scripts/art-fonts.sh
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" -o "hicolor/${size}x${size}/apps/slotwise.png" slotwise.svg
done
rsvg-convert -w 128 -h 128 -o ../../assets/images/app_icon.png slotwise.svg
