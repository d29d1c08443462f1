#!/usr/bin/env bash
# Renders the SVG sources in src/ to the PNGs the game loads. The PNGs are committed, so building
# and running the game needs no renderer; run this after changing a source
# (rsvg-convert comes with the Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
# Text in the art is drawn in the game's screen font (assets/fonts) and in no other font the
# machine may have.
fonts=$(cd ../fonts && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$fonts</dir><cachedir>$work</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
for svg in src/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -o "$name.png" "$svg"
done
