#!/usr/bin/env bash
# Times lodestar_survey on a generated code base of 2,000 Ada files (about 26 MB) against
# cloc on the same tree and against lodestar_gauge run once per file by xargs on every CPU
# (FILE /S, pause letters fed), with hyperfine; lodestar_survey --jobs N against --jobs 1;
# and the peak memory of a survey of a 20,000-file tree. Prints the ratios against their
# targets.
#
#   bench/compare_survey.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-survey-speed-build) gets a Release build of both
# programs when it has none. hyperfine, cloc and GNU time are installed from the Debian
# packages when missing. RUNS sets hyperfine's runs (default 20).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-survey-speed-build}}
runs=${RUNS:-20}
cpus=$(nproc)

"$root/tools/install-deps" hyperfine cloc time

mkdir -p "$build"
if ! { [[ -f "$build/CMakeCache.txt" ]] ||
       cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLODESTAR_TESTS=OFF; } \
       >"$build/compare-survey-build.log" 2>&1 ||
   ! cmake --build "$build" --target lodestar_survey lodestar_gauge -j8 \
       >>"$build/compare-survey-build.log" 2>&1; then
  cat "$build/compare-survey-build.log" >&2
  echo "compare_survey.sh: the build failed" >&2
  exit 1
fi
survey=$build/survey/lodestar_survey
gauge=$build/analyzer/driver/lodestar_gauge

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$root/bench/generate_ada.py" --tree tree --files 2000
yes x | head -n 100000 >letters.txt || true
if ! "$survey" --quiet --format json tree >survey.json; then
  echo "compare_survey.sh: lodestar_survey did not analyse every file of the tree" >&2
  exit 1
fi
sync  # the new tree written back before anything is timed

# The share of the CPUs' time the host gave to others (steal, in /proc/stat) since MARK.
cpu_times() { head -n 1 /proc/stat; }
steal_since() {
  python3 -c '
import sys
before = [int(x) for x in sys.argv[1].split()[1:]]
after = [int(x) for x in sys.argv[2].split()[1:]]
delta = [a - b for a, b in zip(after, before)]
print(f"{100 * delta[7] / max(sum(delta[:8]), 1):.0f}%")' "$1" "$(cpu_times)"
}

echo "Machine: $cpus CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Tree: $(find tree -type f | wc -l) files, $(cat tree/*/*/* | wc -l) lines," \
     "$(cat tree/*/*/* | wc -c) bytes"
mark=$(cpu_times)
# --jobs N against --jobs 1, run in turn (1, 2, 4, 8, 1, 2, ...) so that a change in the
# machine's load falls on all of them alike.
python3 - "$survey" "$runs" <<'EOF' >jobs.json
import json, subprocess, sys, time
survey, runs = sys.argv[1], int(sys.argv[2])
times = {n: [] for n in (1, 2, 4, 8)}
for run in range(runs + 2):
    for n in times:
        start = time.perf_counter()
        subprocess.run([survey, "--quiet", "--format", "json", "--jobs", str(n), "tree"],
                       stdout=subprocess.DEVNULL, check=True)
        if run >= 2:  # two rounds to warm up
            times[n].append(time.perf_counter() - start)
print(json.dumps({"results": [{"parameters": {"jobs": str(n)}, "times": t} for n, t in times.items()]}))
EOF
jobs_steal=$(steal_since "$mark")
mark=$(cpu_times)

# Each xargs run writes a report file beside each source (/S), as the interactive run would;
# they come last, so that writing those files back does not slow the other runs.
hyperfine --warmup 2 --runs "$runs" --export-json tools.json \
  --command-name "lodestar_survey" "$survey --quiet --format json tree > /dev/null" \
  --command-name "cloc" "cloc --quiet tree > /dev/null" \
  --command-name "xargs lodestar_gauge" \
    "find tree -name '*.ad[bs]' -print0 | xargs -0 -P$cpus -n1 sh -c 'exec $gauge \"\$0\" /S < letters.txt > /dev/null'"
tools_steal=$(steal_since "$mark")
# The report files written back to disk before anything else is timed.
sync
echo "Time the host gave to others (steal): $tools_steal of the CPUs' time during the tools" \
     "runs, $jobs_steal during the --jobs runs"
# Peak memory on ten copies of the tree (hard links): 20,000 files.
mkdir big
for k in 0 1 2 3 4 5 6 7 8 9; do cp -al tree "big/copy_$k"; done
peak() { /usr/bin/time -f "%M" "$survey" --quiet --format "$1" big 2>&1 >/dev/null | tail -n 1; }
json_kb=$(peak json)
table_kb=$(peak table)
echo "Peak memory on $(find big -type f -name '*.ad[bs]' | wc -l) files: json $((json_kb / 1024)) MB," \
     "table $((table_kb / 1024)) MB"

# The machine is shared: the ratios are given of the medians, and of the fastest runs (the
# least disturbed by other work).
python3 - tools.json jobs.json "$json_kb" <<'EOF'
import json, statistics, sys
def load(path, key):
    results = json.load(open(path))["results"]
    return {key(r): (statistics.median(r["times"]), min(r["times"])) for r in results}
tools = load(sys.argv[1], lambda r: r["command"])
jobs = load(sys.argv[2], lambda r: int(r["parameters"]["jobs"]))
peak_mb = int(sys.argv[3]) / 1024
survey, cloc, xargs = tools["lodestar_survey"], tools["cloc"], tools["xargs lodestar_gauge"]
def line(label, slow, fast, target):
    median, best = slow[0] / fast[0], slow[1] / fast[1]
    verdict = "meets" if median >= target else "misses"
    print(f"{label:34} = {median:6.2f} (fastest runs: {best:6.2f})  target: at least {target:g}  {verdict}")
print()
print(f"median times: lodestar_survey {survey[0] * 1000:.1f} ms, cloc {cloc[0] * 1000:.1f} ms, "
      f"xargs lodestar_gauge {xargs[0] * 1000:.1f} ms")
line("cloc / lodestar_survey", cloc, survey, 50)
line("xargs / lodestar_survey", xargs, survey, 5)
print("median times with --jobs N: " + ", ".join(f"{n}: {jobs[n][0] * 1000:.1f} ms" for n in sorted(jobs)))
for n in sorted(jobs):
    if n > 1:
        line(f"--jobs 1 / --jobs {n}", jobs[1], jobs[n], round(0.7 * n, 1))
verdict = "meets" if peak_mb < 100 else "misses"
print(f"{'peak memory, 20,000 files (json)':34} = {peak_mb:6.1f} MB  target: under 100  {verdict}")
EOF
