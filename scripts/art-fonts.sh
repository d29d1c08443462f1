# Sourced by the art scripts before they call rsvg-convert: text in the art is drawn in the
# game's screen font (assets/fonts) and in no other font the machine may have. Sets
# FONTCONFIG_FILE to a configuration in a temporary folder that goes when the script exits.
art_fonts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../assets/fonts" && pwd)
art_fonts_work=$(mktemp -d)
trap 'rm -rf "$art_fonts_work"' EXIT
cat > "$art_fonts_work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$art_fonts_dir</dir><cachedir>$art_fonts_work</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$art_fonts_work/fonts.conf"
