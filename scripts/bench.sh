#!/usr/bin/env bash
# Builds Release (-O2, no sanitizers, tests and benchmarks on) in build/bench and
# runs every benchmark with repetitions. The last lines compare ours against each anchor.
# Arguments go to the benchmark binary, e.g. --benchmark_filter=Tabelle.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

# The outside anchors. Only the benchmarks need them, so they are brought here and not by the
# install step of the program; a pair whose anchor is still missing says so and runs ours alone.
#  - xplanet draws the world map the map pairs are measured against; without xplanet-images it
#    finds no earth picture and draws a plain shaded sphere, which is far less work.
#  - node runs the npm anchors below.
anchor_debs=(xplanet xplanet-images)
# A node from elsewhere (with its own npm) serves as well as Debian's.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  anchor_debs+=(nodejs npm)
fi
./scripts/install-deps.sh "${anchor_debs[@]}" || echo "Not every anchor could be installed; its pairs say so."

# The npm anchors go into build/anchors (never committed), pinned so every run measures the same code:
#  - suncalc: sunrise and sunset;
#  - adif-parser-ts: the ADIF parse;
#  - @ham2k/lib-country-files (with its @ham2k/lib-callsigns): call sign to DXCC entity. Its 1.0
#    release asks for a lib-callsigns version the registry does not serve, so the last 0.x is taken.
npm_anchors=(suncalc@2.0.2 adif-parser-ts@0.7.7 @ham2k/lib-country-files@0.12.20260213)
if command -v npm >/dev/null; then
  for a in "${npm_anchors[@]}"; do
    name=${a%@*}
    if [ ! -f "build/anchors/node_modules/$name/package.json" ]; then
      npm install --silent --no-audit --no-fund --prefix build/anchors "${npm_anchors[@]}" || true
      break
    fi
  done
fi
anchors=$(pwd)/build/anchors
export MORVATH_ADIF_NODE=$anchors MORVATH_CALL_NODE=$anchors MORVATH_SUNCALC=$anchors/node_modules/suncalc

# The unity build groups the sources as the test build does, so what CI compiled is what runs here.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_UNITY_BUILD=ON -DMORVATH_SANITIZE=OFF -DMORVATH_TESTS=ON -DMORVATH_BENCH=ON
cmake --build build/bench --target morvath_bench

export QT_QPA_PLATFORM=offscreen
export TZ=Europe/Berlin
export LANG=C.UTF-8 LC_ALL=C.UTF-8
status=0
for b in $(find build/bench/bench -maxdepth 1 -type f -executable -name '*bench*' | sort); do
  echo "== $b"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" || status=1
done
exit $status
