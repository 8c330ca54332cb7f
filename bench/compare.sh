#!/usr/bin/env bash
# Times the whole lodestar_gauge run on the generated 10,000-line Ada file against
# `wc -l` and against GNAT's syntax-only check of the same file, and prints the ratios.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-speed-build) gets a Release build of the analyzer
# and the generated inputs when they are missing or out of date. hyperfine is installed
# from the Debian packages when it is not on the PATH.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-speed-build}}
runs=${RUNS:-50}

mkdir -p "$build"
if ! { [[ -f "$build/CMakeCache.txt" ]] ||
       cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLODESTAR_TESTS=OFF; } \
       >"$build/compare-build.log" 2>&1 ||
   ! cmake --build "$build" --target lodestar_gauge bench_inputs -j"$(nproc)" \
       >>"$build/compare-build.log" 2>&1; then
  cat "$build/compare-build.log" >&2
  echo "compare.sh: the build failed" >&2
  exit 1
fi

analyzer=$build/analyzer/driver/lodestar_gauge
source_file=$build/bench/plant_10000.ada

if ! command -v hyperfine >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y hyperfine
fi
# A run of the analyzer needs one letter per pause; the reports go to /dev/null.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_file" "$work/plant.ada"
yes x | head -n 100000 >"$work/letters.txt" || true
cd "$work"
if ! gcc -c -x ada -gnats -gnat83 plant.ada; then
  echo "compare.sh: GNAT's syntax check fails on plant.ada (is gnat installed?)" >&2
  exit 1
fi
if ! "$analyzer" plant.ada <letters.txt >/dev/null; then
  echo "compare.sh: lodestar_gauge did not finish its reports on plant.ada" >&2
  exit 1
fi

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "File: $(wc -l <plant.ada) lines, $(wc -c <plant.ada) bytes"
hyperfine --warmup 5 --runs "$runs" --export-json timings.json \
  --command-name "wc -l" "wc -l plant.ada" \
  --command-name "lodestar_gauge" "$analyzer plant.ada < letters.txt > /dev/null" \
  --command-name "GNAT syntax check" "gcc -c -x ada -gnats -gnat83 plant.ada"

python3 - timings.json <<'EOF'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
wc, gauge, gnat = results["wc -l"], results["lodestar_gauge"], results["GNAT syntax check"]
print()
print(f"mean times: wc -l {wc * 1000:.2f} ms, lodestar_gauge {gauge * 1000:.2f} ms, "
      f"GNAT syntax check {gnat * 1000:.2f} ms")
print(f"lodestar_gauge / wc -l        = {gauge / wc:5.2f}  (target: at most 3)  "
      + ("meets" if gauge / wc <= 3 else "misses"))
print(f"GNAT check / lodestar_gauge   = {gnat / gauge:5.2f}  (target: at least 5)  "
      + ("meets" if gnat / gauge >= 5 else "misses"))
EOF
