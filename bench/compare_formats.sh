#!/usr/bin/env bash
# Times lodestar_survey in each output format (json, csv, table, html), with and without
# --units, on the generated tree of 2,000 files of 150 to 600 lines (generate_ada.py --tree),
# on every CPU, standard output to /dev/null: the runs are taken in turn, so that a change
# in the machine's load falls on all of them alike, and the medians are printed with each
# format's ratio with / without --units. BASE, when set, names another lodestar_survey (an
# older build) to time in the same turns: its medians are printed beside, and every format
# must write the same bytes with both.
#
#   bench/compare_formats.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-survey-speed-build) gets a Release build when it has
# none; SURVEY, when set, names the program to time instead. RUNS sets the runs of each
# command (default 15).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-survey-speed-build}}
runs=${RUNS:-15}

source "$root/bench/release_build.sh"
[[ -n ${SURVEY:-} ]] || release_build compare_formats.sh "$build" lodestar_survey
survey=${SURVEY:-$build/survey/lodestar_survey}
base=${BASE:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$root/bench/generate_ada.py" --tree tree --files 2000 >/dev/null
export SOURCE_DATE_EPOCH=1700000000  # the page says when it was made: the same for both
if [[ -n $base ]]; then
  for format in json csv table html; do
    for units in "" --units; do
      "$survey" --quiet --format "$format" $units tree >new.out
      "$base" --quiet --format "$format" $units tree >base.out
      if ! cmp -s new.out base.out; then
        echo "compare_formats.sh: --format $format $units writes other bytes than $base" >&2
        exit 1
      fi
    done
  done
fi
sync

python3 - "$survey" "$base" "$runs" tree "$(nproc)" <<'EOF'
import statistics, subprocess, sys, time
survey, base, runs, tree, cpus = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
programs = {"this": survey, **({"base": base} if base else {})}
cases = [(format, units) for format in ("json", "csv", "table", "html") for units in (False, True)]
times = {(name, case): [] for name in programs for case in cases}
for run in range(runs + 2):
    for case in cases:
        for name, program in programs.items():
            format, units = case
            command = [program, "--quiet", "--format", format, "--jobs", cpus, *(["--units"] if units else []), tree]
            start = time.perf_counter()
            done = subprocess.run(command, stdout=subprocess.DEVNULL)
            if done.returncode not in (0, 1):
                sys.exit(f"compare_formats.sh: {' '.join(command)} failed")
            if run >= 2:  # two rounds to warm up
                times[(name, case)].append(time.perf_counter() - start)
median = {key: statistics.median(value) * 1000 for key, value in times.items()}
with open("/proc/loadavg") as load:
    print(f"{cpus} CPUs, load average {' '.join(load.read().split()[:3])}; medians of {runs} runs in turn (ms)")
header = "format   " + "".join(f"{name + ' ' + label:>22}" for name in programs for label in ("without", "with --units"))
print(header + f"{'with / without':>16}")
for format in ("json", "csv", "table", "html"):
    cells = "".join(f"{median[(name, (format, units))]:>22.1f}" for name in programs for units in (False, True))
    ratio = median[("this", (format, True))] / median[("this", (format, False))]
    print(f"{format:<9}{cells}{ratio:>16.2f}")
EOF
