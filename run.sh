#!/usr/bin/env bash
# Installs what is missing, builds Morvath in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVATH_TESTS=OFF -DMORVATH_BENCH=OFF
cmake --build build/release --target morvath

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Morvath is a desktop program and needs one." >&2
  echo "Without a desktop, run it under the virtual display that was installed with it:" >&2
  echo "  xvfb-run -a build/release/apps/morvath/morvath" >&2
  exit 1
fi
exec build/release/apps/morvath/morvath "$@"
