#!/usr/bin/env bash
# The speed of lodestar_survey's two recognisers on one core: Ada 2022 mode on the GNAT
# runtime sources against Ada 83 mode on the generated benchmark tree (generate_ada.py
# --tree, 2,000 files), each in MB/s of the files it takes, from the median of hyperfine's
# runs of --jobs 1 --format json. The target: Ada 2022 mode at least 80% of Ada 83 mode's
# speed. It also checks that --jobs 1 and --jobs 8 write the same bytes in Ada 2022 mode on
# the runtime tree.
#
#   bench/compare_revisions.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-survey-speed-build, as bench/compare_survey.sh) gets
# a Release build of lodestar_survey when it has none; SURVEY names the program to time
# instead. ADAINCLUDE names the runtime tree (default: gcc -print-file-name=adainclude).
# RUNS sets the runs of each command (default 10).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-survey-speed-build}}
runs=${RUNS:-10}
runtime=${ADAINCLUDE:-$(gcc -print-file-name=adainclude)}

"$root/tools/install-deps" hyperfine

source "$root/bench/release_build.sh"
[[ -n ${SURVEY:-} ]] || release_build compare_revisions.sh "$build" lodestar_survey
survey=${SURVEY:-$build/survey/lodestar_survey}
[[ -d $runtime ]] || { echo "compare_revisions.sh: no GNAT runtime sources at $runtime" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/generate_ada.py" --tree "$work/tree" --files 2000

# The bytes of the files the survey takes in TREE (its default endings).
taken_bytes() {
  find "$1" -type f \( -iname '*.ada' -o -iname '*.adb' -o -iname '*.ads' -o -iname '*.a' \) -print0 |
    xargs -0 cat | wc -c
}
tree_bytes=$(taken_bytes "$work/tree")
runtime_bytes=$(taken_bytes "$runtime")

status=0
"$survey" --quiet --ada 83 --format json --jobs 1 "$work/tree" >"$work/tree.json" || status=$?
if (( status != 0 )); then
  echo "compare_revisions.sh: Ada 83 mode did not analyse every file of the benchmark tree" >&2
  exit 1
fi
for jobs in 1 8; do
  status=0
  "$survey" --quiet --ada 2022 --format json --jobs "$jobs" "$runtime" >"$work/runtime-$jobs.json" || status=$?
  (( status <= 1 )) || { echo "compare_revisions.sh: lodestar_survey failed on $runtime" >&2; exit 1; }
done
if ! cmp -s "$work/runtime-1.json" "$work/runtime-8.json"; then
  echo "compare_revisions.sh: Ada 2022 mode with --jobs 8 differs from --jobs 1" >&2
  exit 1
fi
echo "Ada 2022 mode, --jobs 1 and --jobs 8: the same $(wc -c <"$work/runtime-1.json") bytes of JSON"
sync

hyperfine --warmup 2 --runs "$runs" --ignore-failure --export-json "$work/times.json" \
  --command-name "ada83" "$survey --quiet --ada 83 --format json --jobs 1 $work/tree > /dev/null" \
  --command-name "ada2022" "$survey --quiet --ada 2022 --format json --jobs 1 $runtime > /dev/null" >/dev/null

echo "Machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/times.json" "$tree_bytes" "$runtime_bytes" "$runtime" <<'EOF'
import json, statistics, sys
results = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
tree_bytes, runtime_bytes = int(sys.argv[2]), int(sys.argv[3])
def speed(name, size):
    median, best = statistics.median(results[name]), min(results[name])
    return median, size / median / 1e6, size / best / 1e6
t83, s83, b83 = speed("ada83", tree_bytes)
t22, s22, b22 = speed("ada2022", runtime_bytes)
print(f"Ada 83 mode, benchmark tree ({tree_bytes / 1e6:.1f} MB): median {t83 * 1000:.1f} ms, {s83:.1f} MB/s "
      f"(fastest run {b83:.1f} MB/s)")
print(f"Ada 2022 mode, {sys.argv[4]} ({runtime_bytes / 1e6:.1f} MB): median {t22 * 1000:.1f} ms, {s22:.1f} MB/s "
      f"(fastest run {b22:.1f} MB/s)")
ratio = s22 / s83
print(f"Ada 2022 mode / Ada 83 mode = {ratio * 100:.0f}% (fastest runs: {b22 / b83 * 100:.0f}%)  target: at least 80%  "
      f"{'meets' if ratio >= 0.8 else 'misses'}")
EOF
