#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when something is missing.
#   scripts/deps.sh package   also the tools that build and check the Debian package
#   scripts/deps.sh format    also clang-format, for scripts/check-format.sh
set -euo pipefail
PACKAGES=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libcli11-dev
)
# scripts/deps.sh package: also what the Debian package's build, checks and install need.
if [ "${1:-}" = "package" ]; then
  PACKAGES+=(dpkg-dev debhelper desktop-file-utils appstream fonts-lato xvfb xauth x11-utils)
fi
# scripts/deps.sh format: Debian 12's clang-format (14), which the format check names.
if [ "${1:-}" = "format" ]; then
  PACKAGES+=(clang-format-14)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# apt waits up to ten minutes for the package database while another install (or a fresh
# machine's own upgrades) holds it, instead of failing at once.
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
