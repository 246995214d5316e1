#!/usr/bin/env bash
# Builds Release (-O2, no sanitizers, tests and benchmarks on) in build/bench and
# runs every benchmark with repetitions. The last lines compare ours against each anchor.
# Arguments go to the benchmark binary, e.g. --benchmark_filter=Tabelle.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
# The sun-time benchmark runs the JavaScript suncalc package under Node.js beside our own; only the
# benchmarks need it, so it is fetched here and the benchmark skips that pair when it is missing.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends nodejs npm || true
fi
if command -v npm >/dev/null && [ ! -d build/anchors/node_modules/suncalc ]; then
  npm install --silent --no-audit --no-fund --prefix build/anchors suncalc@2.0.2 || true
fi
# The unity build groups the sources as the test build does, so what CI compiled is what runs here.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_UNITY_BUILD=ON -DMORVATH_SANITIZE=OFF -DMORVATH_TESTS=ON -DMORVATH_BENCH=ON
cmake --build build/bench

export QT_QPA_PLATFORM=offscreen
export TZ=Europe/Berlin
export LANG=C.UTF-8 LC_ALL=C.UTF-8
status=0
for b in $(find build/bench/bench -maxdepth 1 -type f -executable -name '*bench*' | sort); do
  echo "== $b"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" || status=1
done
exit $status
