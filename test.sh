#!/usr/bin/env bash
# Installs what is missing, builds everything with sanitizers (a compiler warning fails the build)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
# -O1 keeps sanitizer builds fast to compile; unity builds cut the number of compiler runs.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_UNITY_BUILD=ON -DMORVATH_SANITIZE=ON -DMORVATH_WERROR=ON
cmake --build build/test

export QT_QPA_PLATFORM=offscreen
export TZ=Europe/Berlin
export LANG=C.UTF-8 LC_ALL=C.UTF-8
jobs=$(nproc 2>/dev/null || echo 2)
cd build/test
ctest --output-on-failure -j "$jobs" "$@"
