#!/usr/bin/env bash
# Builds the Debian package from the tree with Debian's own tools (debian/, dpkg-buildpackage
# -b), checks its menu data (the desktop entry and the metainfo validated, the icon in every
# size), installs it, starts the game from its installed path with a short script that takes a
# screenshot, and once in a window on a virtual X display (with its icon), and removes it again,
# checking that nothing of it is left. The package and the screenshot stay in $OUT_DIR (default
# build-deb).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
scripts/deps.sh package
OUT_DIR=${OUT_DIR:-build-deb}
mkdir -p "$OUT_DIR"
OUT_DIR=$(cd "$OUT_DIR" && pwd)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# dpkg-buildpackage builds in the source folder and writes the package beside it: build from a
# copy of the tree's files (the committed ones and any new ones git does not ignore).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/slotwise"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  xargs -0 cp --parents -P -t "$work/slotwise"
(cd "$work/slotwise" &&
  DEB_BUILD_OPTIONS="parallel=$(scripts/jobs.sh)" dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) ||
  { tail -n 60 "$work/build.log"; exit 1; }
deb=$(ls "$work"/slotwise_*.deb)
cp "$deb" "$OUT_DIR/"
echo "Built $(basename "$deb")"

# Install it as a player would, with what it depends on.
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$OUT_DIR/$(basename "$deb")" >/dev/null
files=$(dpkg-query -L slotwise)

# The menu data: Slotwise in the desktop entry, which validates, the metainfo, the icons.
app_id=$(dpkg-query -L slotwise | sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p')
desktop=/usr/share/applications/$app_id.desktop
test -n "$app_id"
grep -qx 'Name=Slotwise' "$desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256 512; do
  test -s "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
test -s "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
test -s /usr/share/man/man6/slotwise.6.gz
# The fonts are Debian's own, through links that resolve.
for font in Lato-Bold.ttf Lato-Black.ttf; do
  test -L "/usr/share/games/slotwise/fonts/$font"
  test -s "/usr/share/games/slotwise/fonts/$font"
done

# Started from its installed path, headless: the title, the pack list, a level, a screenshot.
/usr/games/slotwise --version
prefs=$(mktemp -d)
cat >"$work/installed.txt" <<SCRIPT
frames 2
expect scene StartScene
tap-object btnPlay
wait 0.3
tap-object btnPack0
wait 0.3
expect scene GameScene
expect game.levelError ""
wait 1
shot $OUT_DIR/installed.png
SCRIPT
/usr/games/slotwise --headless --screen 720x1280 --dpi 320 --prefs "$prefs" \
  --script "$work/installed.txt" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
test -s "$OUT_DIR/installed.png"
echo "Started from /usr/games/slotwise: $OUT_DIR/installed.png"

# In a real window, on a virtual X display: the window opens with the game's icon and class.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  /usr/games/slotwise --prefs "$1" >"$2" 2>&1 &
  game=$!
  # The window is named before its icon is set: wait for both (up to 30 s on a busy machine).
  status=1
  for _ in $(seq 150); do
    win=$(xwininfo -root -children | awk "/\"Slotwise\"/ {print \$1; exit}")
    if [ -n "$win" ] && xprop -id "$win" _NET_WM_ICON | grep -q "Icon (128 x 128)" &&
       xprop -id "$win" WM_CLASS | grep -q "\"slotwise\""; then
      status=0
      break
    fi
    sleep 0.2
  done
  kill "$game"
  wait "$game" || true
  exit $status' _ "$prefs" "$work/window.log" || { echo "no window with the icon" >&2; cat "$work/window.log"; exit 1; }
rm -rf "$prefs"
echo "Its window opens with the game's icon"

# Removed cleanly: the package is gone and so is every file it had.
$SUDO apt-get -o DPkg::Lock::Timeout=600 remove --purge -y -qq slotwise >/dev/null
if dpkg-query -W -f='${Status}' slotwise 2>/dev/null | grep -q "installed"; then
  echo "slotwise is still installed" >&2
  exit 1
fi
left=0
while IFS= read -r f; do
  if [ -f "$f" ] || [ -L "$f" ]; then echo "left behind: $f" >&2; left=1; fi
done <<<"$files"
test "$left" -eq 0
echo "Installed, started and removed cleanly"
