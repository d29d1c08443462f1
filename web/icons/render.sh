#!/usr/bin/env bash
# Renders the page's icons from src/icon.svg. The PNGs are committed, so building needs no
# renderer; run this after changing the source (rsvg-convert: Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
# Text in the art is drawn in the game's screen font (assets/fonts) and in no other font the
# machine may have.
fonts=$(cd ../../assets/fonts && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$fonts</dir><cachedir>$work</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" -o "icon-$size.png" src/icon.svg
done
