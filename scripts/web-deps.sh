#!/usr/bin/env bash
# Installs the Debian packages the web build and its browser test need, only when something is
# missing, and adds a source-package entry for the machine's own Debian mirror so the web libraries
# can be built from Debian's sources (scripts/web-prefix.sh).
set -euo pipefail
PACKAGES=(
  emscripten dpkg-dev python3-fonttools python3-brotli node-terser
  chromium python3-websockets
)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# A deb-src entry for each Debian mirror the machine already uses for binary packages.
SRC_LIST=/etc/apt/sources.list.d/slotwise-web-src.sources
need_update=0
if [ ! -f "$SRC_LIST" ]; then
  entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$SRC_LIST" ] && continue
    # Every Deb822 stanza of type deb becomes a deb-src stanza for the same mirror and suites.
    entries+=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb/ {
        out = ""
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
          out = out lines[i] "\n"
        }
        print out
      }' "$f")$'\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    while read -r type uri suite comps; do
      [ "$type" = "deb" ] || continue
      entries+="Types: deb-src"$'\n'"URIs: $uri"$'\n'"Suites: $suite"$'\n'"Components: $comps"$'\n\n'
    done < <(grep -E '^deb\s' /etc/apt/sources.list || true)
  fi
  if [ -z "$entries" ]; then
    echo "web-deps: no Debian mirror found in the apt sources" >&2
    exit 1
  fi
  printf '%s' "$entries" | $SUDO tee "$SRC_LIST" >/dev/null
  need_update=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
