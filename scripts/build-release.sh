#!/usr/bin/env bash
# Configures and builds both programs in Release in build/release (what ./run.sh starts).
# The unity build groups the sources exactly as the test build of ./test.sh and CI does, so CI has
# compiled the same translation units a user's build compiles, and a first build takes fewer
# compiler runs.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
  -DMORVATH_TESTS=OFF -DMORVATH_BENCH=OFF >/dev/null
cmake --build build/release --target morvath mvsupportcenter "$@"
