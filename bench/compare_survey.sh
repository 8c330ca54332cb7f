#!/usr/bin/env bash
# Times lodestar_survey, in Ada 83 mode (--ada 83: lodestar_gauge's reading, so that the
# comparison with lodestar_gauge is of the same work), on two code bases of 2,000 Ada files
# each; bench/compare_revisions.sh compares the later revisions' mode with it. The small tree holds
# files of real size (50 to 200 lines, about 8 MB; generate_small_tree.py): the survey with
# --jobs 1, 2, 4, 8 and without --jobs, against cloc on the same tree. The large tree holds
# files of 150 to 600 lines (about 26 MB; generate_ada.py --tree): the survey against cloc
# and against lodestar_gauge run once per file by xargs on every CPU (FILE /S, pause letters
# fed), the same --jobs runs, the survey with and without --units (in the default revision
# and in Ada 83, on every CPU), and the peak memory of a survey of a 20,000-file tree. Every
# time is a median of several runs (hyperfine, or runs taken in turn); the ratios are
# printed against their targets, with the load on the machine and, where perf can count
# them, the futex calls and context switches of one run.
#
#   bench/compare_survey.sh [BUILD_DIR]
#
# BUILD_DIR (default: $TMPDIR/lodestar-survey-speed-build) gets a Release build of both
# programs when it has none; SURVEY and GAUGE, when set, name the programs to time instead
# (an older build, to compare against). hyperfine, cloc and GNU time are installed from the
# Debian packages when missing. RUNS sets the runs of each command (default 20); SMALL_ONLY=1
# times the small tree only, and stops there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${BUILD_DIR:-${TMPDIR:-/tmp}/lodestar-survey-speed-build}}
runs=${RUNS:-20}
cpus=$(nproc)

"$root/tools/install-deps" hyperfine cloc time

source "$root/bench/release_build.sh"
[[ -n ${SURVEY:-} && -n ${GAUGE:-} ]] || release_build compare_survey.sh "$build" lodestar_survey lodestar_gauge
survey=${SURVEY:-$build/survey/lodestar_survey}
gauge=${GAUGE:-$build/analyzer/driver/lodestar_gauge}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$root/bench/generate_ada.py" --tree tree --files 2000
python3 "$root/bench/generate_small_tree.py" small --files 2000
yes x | head -n 100000 >letters.txt || true
if ! "$survey" --quiet --ada 83 --format json tree >survey.json; then
  echo "compare_survey.sh: lodestar_survey did not analyse every file of the tree" >&2
  exit 1
fi
# The small tree holds files that fail (exit status 1). Every number of workers gives the
# same bytes.
for jobs in 1 2 4 8 default; do
  option=(--jobs "$jobs")
  [[ $jobs == default ]] && option=()
  status=0
  "$survey" --quiet --ada 83 --format json "${option[@]}" small >"small-$jobs.json" || status=$?
  if [[ $status -gt 1 ]] || ! cmp -s small-1.json "small-$jobs.json"; then
    echo "compare_survey.sh: the survey of the small tree with --jobs $jobs differs from --jobs 1" >&2
    exit 1
  fi
done
sync  # the new trees written back before anything is timed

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

# The survey of TREE with --jobs 1, 2, 4, 8 and without --jobs, run in turn (1, 2, 4, 8,
# none, 1, 2, ...) so that a change in the machine's load falls on all of them alike;
# written as hyperfine writes its results.
time_jobs() {
  python3 - "$survey" "$runs" "$1" <<'EOF'
import json, subprocess, sys, time
survey, runs, tree = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = {n: [] for n in ("1", "2", "4", "8", "default")}
for run in range(runs + 2):
    for n in times:
        jobs = [] if n == "default" else ["--jobs", n]
        start = time.perf_counter()
        done = subprocess.run([survey, "--quiet", "--ada", "83", "--format", "json", *jobs, tree], stdout=subprocess.DEVNULL)
        if done.returncode not in (0, 1):
            sys.exit(f"compare_survey.sh: lodestar_survey failed on {tree}")
        if run >= 2:  # two rounds to warm up
            times[n].append(time.perf_counter() - start)
print(json.dumps({"results": [{"parameters": {"jobs": n}, "times": t} for n, t in times.items()]}))
EOF
}

# The survey of TREE on every CPU with and without --units, in the default revision and in
# Ada 83, run in turn; written as hyperfine writes its results.
time_units() {
  python3 - "$survey" "$runs" "$1" "$cpus" <<'EOF'
import json, subprocess, sys, time
survey, runs, tree, cpus = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cases = {(revision, units): [] for revision in ("default", "83") for units in ("without", "with")}
for run in range(runs + 2):
    for revision, units in cases:
        command = [survey, "--quiet", "--format", "json", "--jobs", cpus]
        if revision == "83":
            command += ["--ada", "83"]
        if units == "with":
            command.append("--units")
        start = time.perf_counter()
        done = subprocess.run([*command, tree], stdout=subprocess.DEVNULL)
        if done.returncode not in (0, 1):
            sys.exit(f"compare_survey.sh: lodestar_survey failed on {tree}")
        if run >= 2:  # two rounds to warm up
            cases[(revision, units)].append(time.perf_counter() - start)
print(json.dumps({"results": [{"parameters": {"revision": r, "units": u}, "times": t} for (r, u), t in cases.items()]}))
EOF
}

# What one survey of the NAME tree TREE waits for: its futex calls and context switches with
# --jobs 1, 8 and without --jobs, when perf can count them.
count_waits() {
  command -v perf >/dev/null 2>&1 || return 0
  local tree=$1 name=$2 text="" jobs counted
  for jobs in 1 8 default; do
    local option=(--jobs "$jobs")
    [[ $jobs == default ]] && option=()
    counted=$(perf stat -x, -e syscalls:sys_enter_futex,context-switches \
                "$survey" --quiet --ada 83 --format json "${option[@]}" "$tree" 2>&1 >/dev/null |
              awk -F, '$3 ~ /futex/ {f = $1} $3 ~ /context-switches/ {c = $1}
                       END {if (f ~ /^[0-9]+$/) printf "%s futex calls, %s context switches", f, c}') || true
    [[ -n $counted ]] || return 0
    if [[ $jobs == default ]]; then text+="${text:+; }no --jobs: $counted"; else text+="${text:+; }--jobs $jobs: $counted"; fi
  done
  echo "One survey of the $name tree: $text"
}

echo "Machine: $cpus CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')," \
     "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Small tree: $(find small -type f | wc -l) files, $(find small -type f -exec cat {} + | wc -l) lines," \
     "$(find small -type f -exec cat {} + | wc -c) bytes"
echo "Large tree: $(find tree -type f | wc -l) files, $(cat tree/*/*/* | wc -l) lines," \
     "$(cat tree/*/*/* | wc -c) bytes"
count_waits small small
[[ -n ${SMALL_ONLY:-} ]] || count_waits tree large

mark=$(cpu_times)
time_jobs small >small-jobs.json
hyperfine --warmup 2 --runs "$runs" --ignore-failure --export-json small-tools.json \
  --command-name "lodestar_survey" "$survey --quiet --ada 83 --format json small > /dev/null" \
  --command-name "cloc" "cloc --quiet small > /dev/null" >/dev/null
small_steal=$(steal_since "$mark")
small_load=$(cut -d' ' -f1-3 /proc/loadavg)
if [[ -n ${SMALL_ONLY:-} ]]; then
  echo "Time the host gave to others (steal): $small_steal of the CPUs' time during the small" \
       "tree's runs (load average after them $small_load)"
  echo '{"results": []}' >tools.json
  echo '{"results": []}' >jobs.json
  echo '{"results": []}' >units.json
  json_kb=0
fi
if [[ -z ${SMALL_ONLY:-} ]]; then
mark=$(cpu_times)
time_jobs tree >jobs.json
jobs_steal=$(steal_since "$mark")
mark=$(cpu_times)
time_units tree >units.json
units_steal=$(steal_since "$mark")
mark=$(cpu_times)

# Each xargs run writes a report file beside each source (/S), as the interactive run would;
# they come last, so that writing those files back does not slow the other runs.
hyperfine --warmup 2 --runs "$runs" --export-json tools.json \
  --command-name "lodestar_survey" "$survey --quiet --ada 83 --format json tree > /dev/null" \
  --command-name "cloc" "cloc --quiet tree > /dev/null" \
  --command-name "xargs lodestar_gauge" \
    "find tree -name '*.ad[bs]' -print0 | xargs -0 -P$cpus -n1 sh -c 'exec $gauge \"\$0\" /S < letters.txt > /dev/null'"
tools_steal=$(steal_since "$mark")
# The report files written back to disk before anything else is timed.
sync
echo "Time the host gave to others (steal): $small_steal of the CPUs' time during the small" \
     "tree's runs (load average after them $small_load), $jobs_steal during the large tree's" \
     "--jobs runs, $units_steal during its --units runs, $tools_steal during its tools runs"
# Peak memory on ten copies of the tree (hard links): 20,000 files.
mkdir big
for k in 0 1 2 3 4 5 6 7 8 9; do cp -al tree "big/copy_$k"; done
peak() { /usr/bin/time -f "%M" "$survey" --quiet --ada 83 --format "$1" big 2>&1 >/dev/null | tail -n 1; }
json_kb=$(peak json)
table_kb=$(peak table)
echo "Peak memory on $(find big -type f -name '*.ad[bs]' | wc -l) files: json $((json_kb / 1024)) MB," \
     "table $((table_kb / 1024)) MB"
fi

# The machine is shared: the ratios are given of the medians, and of the fastest runs (the
# least disturbed by other work).
python3 - tools.json jobs.json "$json_kb" small-tools.json small-jobs.json units.json "$cpus" <<'EOF'
import json, statistics, sys
def load(path, key):
    results = json.load(open(path))["results"]
    return {key(r): (statistics.median(r["times"]), min(r["times"])) for r in results}
def line(label, slow, fast, target, at_least=True):
    median, best = slow[0] / fast[0], slow[1] / fast[1]
    meets = median >= target if at_least else median <= target
    bound = "at least" if at_least else "at most"
    print(f"{label:34} = {median:6.2f} (fastest runs: {best:6.2f})  target: {bound} {target:g}  "
          f"{'meets' if meets else 'misses'}")
def jobs_lines(jobs, target_8):
    print("median times: " + ", ".join(f"--jobs {n}: {jobs[n][0] * 1000:.1f} ms" for n in ("1", "2", "4", "8"))
          + f", no --jobs: {jobs['default'][0] * 1000:.1f} ms")
    for n in ("2", "4", "8"):
        line(f"--jobs 1 / --jobs {n}", jobs["1"], jobs[n], target_8 if n == "8" else round(0.7 * int(n), 1))
    fastest = min((jobs[n] for n in ("1", "2", "4", "8")), key=lambda t: t[0])
    line("no --jobs / fastest --jobs N", jobs["default"], fastest, 1.05, at_least=False)
tools = load(sys.argv[1], lambda r: r["command"])
jobs = load(sys.argv[2], lambda r: r["parameters"]["jobs"])
peak_mb = int(sys.argv[3]) / 1024
small_tools = load(sys.argv[4], lambda r: r["command"])
small_jobs = load(sys.argv[5], lambda r: r["parameters"]["jobs"])
units = load(sys.argv[6], lambda r: (r["parameters"]["revision"], r["parameters"]["units"]))
cpus = sys.argv[7]

print("\nSmall tree (files of 50 to 200 lines)")
survey, cloc = small_tools["lodestar_survey"], small_tools["cloc"]
print(f"median times: lodestar_survey {survey[0] * 1000:.1f} ms, cloc {cloc[0] * 1000:.1f} ms")
line("cloc / lodestar_survey", cloc, survey, 60)
jobs_lines(small_jobs, 6)

if not tools:  # SMALL_ONLY
    sys.exit(0)
print("\nLarge tree (files of 150 to 600 lines)")
survey, cloc, xargs = tools["lodestar_survey"], tools["cloc"], tools["xargs lodestar_gauge"]
print(f"median times: lodestar_survey {survey[0] * 1000:.1f} ms, cloc {cloc[0] * 1000:.1f} ms, "
      f"xargs lodestar_gauge {xargs[0] * 1000:.1f} ms")
line("cloc / lodestar_survey", cloc, survey, 50)
line("xargs / lodestar_survey", xargs, survey, 5)
jobs_lines(jobs, 5.6)
for revision, label in (("default", "default"), ("83", "--ada 83")):
    without, with_units = units[(revision, "without")], units[(revision, "with")]
    print(f"median times, {label}, --jobs {cpus}: without --units {without[0] * 1000:.1f} ms, "
          f"with --units {with_units[0] * 1000:.1f} ms")
    line(f"with / without --units, {label}", with_units, without, 1.15, at_least=False)
verdict = "meets" if peak_mb < 100 else "misses"
print(f"{'peak memory, 20,000 files (json)':34} = {peak_mb:6.1f} MB  target: under 100  {verdict}")
EOF
