#!/usr/bin/env bash
# Installs what is missing, builds Morvath and its support centre in Release and starts Morvath.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/build-release.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Morvath is a desktop program and needs one." >&2
  echo "Without a desktop, run it under the virtual display that was installed with it:" >&2
  echo "  xvfb-run -a build/release/apps/morvath/morvath" >&2
  exit 1
fi
exec build/release/apps/morvath/morvath "$@"
