#!/usr/bin/env bash
# Installs the Debian 12 packages Morvath needs to build, test and run (or those named).
# Calls apt only when something is missing, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-svg-dev libgl-dev
  qt6-translations-l10n   # German texts of the standard dialogs
  qt6-webengine-dev   # the browser panel
  libsqlite3-dev zlib1g-dev libminizip-dev libssl-dev
  libbrotli-dev libzstd-dev   # packed HTTP bodies, unpacked by the transport
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth
  openssl   # test certificates of the https lookups
)

# Packages named as arguments are installed in their place (scripts/bench.sh brings its anchors so).
if [ $# -gt 0 ]; then
  PACKAGES=("$@")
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

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
