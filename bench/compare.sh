#!/usr/bin/env bash
# Times the whole lodestar_gauge run on the generated 10,000-line Ada file against `true`,
# `wc -l` and GNAT's syntax-only check of the same file, and an empty source against
# `true`, and prints the ratios the speed targets are stated in.
#
#   bench/compare.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-speed-build) gets a Release build of the analyzer
# and the generated inputs when they are missing or out of date. Every command is started
# the same way, `perf stat sh -c 'exec CMD < letters > /dev/null'`, one run at a time, the
# commands taking turns RUNS times (the machine is shared, so a spell of runs can be slow
# for all of them); the figures are each command's median. perf comes from Debian's
# linux-perf, installed when it is missing.
#
# With BASE=PROGRAM another build of lodestar_gauge (an older one, say) takes its turns too,
# on the same two files, so that old and new are timed side by side in the same spells.
#
# With PGO=1 the analyzer is built guided by a profile instead, in BUILD_DIR/pgo: a build
# that records its branches runs the 10,000-line file, an empty file and a file that does
# not parse, and the build that is timed uses what they recorded.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-speed-build}}
runs=${RUNS:-50}
pgo=${PGO:-0}
[[ "$pgo" == 1 ]] && build=$build/pgo

build_failed() {
  cat "$build/compare-build.log" >&2
  echo "compare.sh: the build failed" >&2
  exit 1
}

mkdir -p "$build"
if [[ "$pgo" == 1 ]]; then
  profile=$build/profile
  rm -rf "$profile"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLODESTAR_TESTS=OFF -DLODESTAR_SURVEY=OFF \
    "-DCMAKE_CXX_FLAGS=-fprofile-generate=$profile -fprofile-update=single" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-generate=$profile" >"$build/compare-build.log" 2>&1 &&
    cmake --build "$build" --target lodestar_gauge bench_inputs -j8 >>"$build/compare-build.log" 2>&1 ||
    build_failed
  training=$(mktemp -d)
  cp "$build/bench/plant_10000.ada" "$training/plant.ada"
  : >"$training/empty.ada"
  printf 'procedure P is\nbegin\n   X := ;\nend P;\n' >"$training/broken.ada"
  yes x | head -n 100000 >"$training/letters.txt" || true
  for source in plant.ada plant.ada empty.ada broken.ada; do
    (cd "$training" && "$build/analyzer/driver/lodestar_gauge" "$source" <letters.txt >/dev/null) || true
  done
  rm -rf "$training"
  cmake -S "$root" -B "$build" \
    "-DCMAKE_CXX_FLAGS=-fprofile-use=$profile -fprofile-partial-training -Wno-missing-profile" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-use=$profile" >>"$build/compare-build.log" 2>&1 &&
    cmake --build "$build" --target lodestar_gauge -j8 >>"$build/compare-build.log" 2>&1 ||
    build_failed
elif ! { [[ -f "$build/CMakeCache.txt" ]] ||
         cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLODESTAR_TESTS=OFF; } \
         >"$build/compare-build.log" 2>&1 ||
     ! cmake --build "$build" --target lodestar_gauge bench_inputs -j8 \
         >>"$build/compare-build.log" 2>&1; then
  build_failed
fi

analyzer=$build/analyzer/driver/lodestar_gauge
source_file=$build/bench/plant_10000.ada

if ! command -v perf >/dev/null || ! perf stat -r 1 true >/dev/null 2>&1; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update
  $sudo apt-get install -y linux-perf
fi
# A run of the analyzer needs one letter per pause; the reports go to /dev/null.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_file" "$work/plant.ada"
: >"$work/empty.ada"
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

names=("true" "wc -l" "lodestar_gauge" "lodestar_gauge, empty source" "GNAT syntax check")
commands=("true" "wc -l plant.ada" "$analyzer plant.ada" "$analyzer empty.ada" "gcc -c -x ada -gnats -gnat83 plant.ada")
base=${BASE:-}
if [[ -n "$base" ]]; then
  base=$(realpath "$base")
  names+=("BASE lodestar_gauge" "BASE, empty source")
  commands+=("$base plant.ada" "$base empty.ada")
fi

# The time in milliseconds of one run of COMMAND, started as every command is; nothing
# when perf's clock slips and reports less time than the processor spent (it happens on
# these virtual machines).
run_ms() {
  perf stat -r 1 sh -c "exec $1 < letters.txt > /dev/null" 2>&1 >/dev/null |
    awk '/msec task-clock/ { cpu = $1 } /seconds time elapsed/ { if ($1 * 1000 >= cpu) printf "%.4f", $1 * 1000 }'
}

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "File: $(wc -l <plant.ada) lines, $(wc -c <plant.ada) bytes; $runs runs of each command, taken in turn"
for k in "${!commands[@]}"; do run_ms "${commands[$k]}" >/dev/null; done  # warm the file cache
times=$work/times.txt
for ((run = 1; run <= runs; ++run)); do
  for k in "${!commands[@]}"; do
    t=$(run_ms "${commands[$k]}")
    [[ -n "$t" ]] && echo "$k $t"
  done
done >"$times"

# The median of each command's runs: the commands take turns, so a slow spell of the shared
# machine slows them all alike.
declare -a median
for k in "${!commands[@]}"; do
  read -r median[$k] fastest slowest < <(awk -v k="$k" '$1 == k { print $2 }' "$times" | sort -n |
    awk '{ t[NR] = $1 } END { printf "%s %s %s\n", t[int((NR + 1) / 2)], t[1], t[NR] }')
  printf "%-30s median %6.2f ms  (fastest %.2f, slowest %.2f)\n" "${names[$k]}" "${median[$k]}" "$fastest" "$slowest"
done
awk -v t="${median[0]}" -v wc="${median[1]}" -v gauge="${median[2]}" -v empty="${median[3]}" -v gnat="${median[4]}" 'BEGIN {
  printf "\nlodestar_gauge / wc -l       = %5.2f  (target: at most 1.6)   %s\n", gauge / wc, (gauge / wc <= 1.6) ? "meets" : "misses"
  printf "GNAT check / lodestar_gauge  = %5.2f  (target: at least 6)    %s\n", gnat / gauge, (gnat / gauge >= 6) ? "meets" : "misses"
  printf "empty source - true          = %5.2f ms (target: at most 0.3) %s\n", empty - t, (empty - t <= 0.3) ? "meets" : "misses"
}'
if [[ -n "$base" ]]; then
  awk -v t="${median[0]}" -v wc="${median[1]}" -v gauge="${median[2]}" -v gnat="${median[4]}" -v old="${median[5]}" -v old_empty="${median[6]}" 'BEGIN {
    printf "\nBASE: lodestar_gauge / wc -l = %5.2f, GNAT check / lodestar_gauge = %5.2f, empty source - true = %5.2f ms\n", old / wc, gnat / old, old_empty - t
    printf "lodestar_gauge / BASE        = %5.3f\n", gauge / old
  }'
fi
