#!/bin/bash
# Whole-corpus check of the Ada 95/2005/2012/2022 recogniser against GNAT's syntax check,
# over the Ada sources Debian ships: the GNAT runtime and a dozen library -dev packages.
#
#   bench/ada_corpus.sh CHECK_TOOL [WORK_DIR]
#
# CHECK_TOOL is the built modern_check (build/default/analyzer/modern/modern_check).
# The same files are then surveyed by lodestar_survey --ada 2022 --format csv (SURVEY names
# the program; default: the one built beside CHECK_TOOL) and the same figures printed from
# the survey's rows: a file is analysed to the end when its outcome is ok or no compilation
# unit. WORK_DIR keeps the file list and GNAT's verdicts between runs (default: a fresh
# temporary directory, removed at the end); GNAT's verdicts are reused when present.
# With MUTANTS=N it also makes N mutants of corpus files (one token deleted, doubled or
# swapped with a later one on a line of code; MUTANT_SEED picks them) and counts how many
# GNAT rejects and how many of those the recogniser (and the survey) wrongly reads to the
# end. JOBS=N sets the parallel checks (default: every core).
set -euo pipefail

check_tool=${1:?usage: ada_corpus.sh CHECK_TOOL [WORK_DIR]}
work=${2:-}
cleanup=
if [[ -z $work ]]; then
  work=$(mktemp -d)
  cleanup=$work
fi
trap '[[ -n $cleanup ]] && rm -rf "$cleanup"' EXIT
mkdir -p "$work"
jobs=${JOBS:-$(nproc)}

packages=(libahven11-dev libadasockets12-dev libanet7-dev libdbusada8-dev libadacgi6-dev
  libxmlada-dom12-dev libxmlada-input12-dev libxmlada-sax12-dev libxmlada-schema12-dev
  libxmlada-unicode12-dev libgnatcoll21-dev libgtkada22-dev)

if [[ ! -s $work/files ]]; then
  {
    runtime=$(gcc -print-file-name=adainclude)
    find "$runtime" -name '*.ad[sb]' -type f
    for p in "${packages[@]}"; do
      dpkg -L "$p" 2>/dev/null | grep -E '\.ad[sb]$' || true
    done
  } | while read -r f; do [[ -f $f ]] && readlink -f "$f"; done | sort -u > "$work/files"
fi

# GNAT's verdict per file: "path<TAB>0" accepted, "path<TAB>1" rejected. Each check runs in
# a scratch directory of its own so nothing lands beside the sources.
if [[ ! -s $work/gnat ]]; then
  scratch=$(mktemp -d)
  export scratch
  xargs -d '\n' -P "$jobs" -n 1 sh -c '
    f=$1; d=$(mktemp -d -p "$scratch")
    if (cd "$d" && gcc -c -gnats -gnat2022 -x ada "$f" >/dev/null 2>&1); then r=0; else r=1; fi
    rm -rf "$d"; printf "%s\t%s\n" "$f" "$r"' _ < "$work/files" | sort > "$work/gnat"
  rm -rf "$scratch"
fi

# The recogniser's verdict per file: "path<TAB>verdict".
xargs -d '\n' -n 200 -P "$jobs" "$check_tool" --revision 2022 < "$work/files" | sort > "$work/modern"

join -t $'\t' "$work/gnat" "$work/modern" > "$work/both"
awk -F '\t' '
  { files++ }
  $2 == 0 { accepted++; if ($3 == "ok" || $3 == "only pragmas") done++; else { fail[$3]++; failed[++nf] = $1 "\t" $3 } }
  $2 != 0 { if ($3 == "ok" || $3 == "only pragmas") { wrong++; wrongly[++nw] = $1 } }
  END {
    printf "files: %d\nGNAT-accepted: %d\nanalysed to the end: %d (%.2f%%)\nGNAT-rejected but ok: %d\n",
      files, accepted, done, accepted ? 100.0 * done / accepted : 0, wrong
    if (nf) { print "\nfailures of GNAT-accepted files, by construct:" }
    for (k in fail) { c = k; sub(/ at line number.*/, "", c); byc[c] += fail[k] }
    n = 0; for (c in byc) printf "  %6d  %s\n", byc[c], c | "sort -rn"
    close("sort -rn")
    if (nf) { print "\nfirst failures:"; for (i = 1; i <= nf && i <= 40; i++) print "  " failed[i] }
    if (nw) { print "\nwrongly accepted:"; for (i = 1; i <= nw; i++) print "  " wrongly[i] }
  }' "$work/both"

# The survey's rows of the same files, read as Ada 2022: "path<TAB>outcome<TAB>message".
survey=${SURVEY:-$(dirname "$check_tool")/../../survey/lodestar_survey}
status=0
"$survey" --ada 2022 --format csv --quiet --files-from "$work/files" > "$work/survey.csv" || status=$?
if (( status > 1 )); then
  echo "ada_corpus.sh: lodestar_survey failed (status $status)" >&2
  exit 1
fi
python3 - "$work/survey.csv" <<'PY' | sort > "$work/survey"
import csv, sys
rows = csv.reader(open(sys.argv[1], newline='', encoding='utf-8', errors='surrogateescape'))
next(rows)
for row in rows:
    print(f"{row[0]}\t{row[1]}\t{row[2]}")
PY
join -t $'\t' "$work/gnat" "$work/survey" | awk -F '\t' '
  { files++; done_row = ($3 == "ok" || $3 == "no_compilation_unit") }
  $2 == 0 { accepted++; if (done_row) done++; else if (nf < 20) failed[++nf] = $1 "\t" $3 ": " $4 }
  $2 != 0 { if (done_row) { wrong++; wrongly[wrong] = $1 "\t" $3 } }
  END {
    printf "\nlodestar_survey --ada 2022, from its rows:\n"
    printf "files: %d\nGNAT-accepted: %d\nanalysed to the end (ok or no compilation unit): %d (%.2f%%)\nGNAT-rejected but ok: %d\n",
      files, accepted, done, accepted ? 100.0 * done / accepted : 0, wrong
    if (nf) { print "\nfirst rows of GNAT-accepted files not analysed to the end:"; for (i = 1; i <= nf; i++) print "  " failed[i] }
    for (i = 1; i <= wrong; i++) print "  wrongly ok: " wrongly[i]
  }'

mutants=${MUTANTS:-0}
if (( mutants > 0 )); then
  rm -rf "$work/mutants"
  mkdir -p "$work/mutants"
  python3 - "$work/files" "$work/mutants" "$mutants" "${MUTANT_SEED:-1}" <<'PY'
import os, random, re, sys
files = [l.strip() for l in open(sys.argv[1]) if l.strip()]
out, n = sys.argv[2], int(sys.argv[3])
random.seed(int(sys.argv[4]))
token = re.compile(rb"[A-Za-z_][A-Za-z0-9_]*|\d+|:=|=>|\.\.|<>|[;(),.:|'&<>=+*/-]")
k = 0
while k < n:
    path = random.choice(files)
    lines = open(path, 'rb').read().split(b'\n')
    code = [i for i, l in enumerate(lines) if l.strip() and b'--' not in l and b'"' not in l]
    if not code:
        continue
    i = random.choice(code)
    found = list(token.finditer(lines[i]))
    if not found:
        continue
    m = random.choice(found)
    line, how = lines[i], random.choice(['delete', 'double', 'swap'])
    if how == 'delete':
        line = line[:m.start()] + b' ' + line[m.end():]
    elif how == 'double':
        line = line[:m.end()] + b' ' + m.group() + line[m.end():]
    else:
        later = [x for x in found if x.start() > m.start()]
        if not later:
            continue
        m2 = random.choice(later)
        line = line[:m.start()] + m2.group() + line[m.end():m2.start()] + m.group() + line[m2.end():]
    lines[i] = line
    folder = os.path.join(out, str(k))
    os.makedirs(folder)
    open(os.path.join(folder, os.path.basename(path)), 'wb').write(b'\n'.join(lines))
    k += 1
PY
  find "$work/mutants" -type f | sort > "$work/mutant_files"
  xargs -d '\n' -P "$jobs" -n 1 sh -c '
    f=$1
    if (cd "$(dirname "$f")" && gcc -c -gnats -gnat2022 "$(basename "$f")" >/dev/null 2>&1); then r=0; else r=1; fi
    printf "%s\t%s\n" "$f" "$r"' _ < "$work/mutant_files" | sort > "$work/mutant_gnat"
  xargs -d '\n' -n 200 -P "$jobs" "$check_tool" --revision 2022 < "$work/mutant_files" | sort > "$work/mutant_modern"
  join -t $'\t' "$work/mutant_gnat" "$work/mutant_modern" | awk -F '\t' '
    { n++; ok = ($3 == "ok" || $3 == "only pragmas") }
    $2 == 0 { accepted++; if (ok) done++ }
    $2 != 0 { rejected++; if (ok) { wrong++; list[wrong] = $1 } }
    END {
      printf "\nmutants: %d\nGNAT-rejected: %d, of those read to the end: %d\nGNAT-accepted: %d, of those read to the end: %d\n",
        n, rejected, wrong, accepted, done
      for (i = 1; i <= wrong; i++) print "  wrongly accepted: " list[i]
    }'
  # The survey's rows of the mutants: every one GNAT rejects must be a failure row.
  status=0
  "$survey" --ada 2022 --format csv --quiet --files-from "$work/mutant_files" > "$work/mutant_survey.csv" || status=$?
  (( status <= 1 )) || { echo "ada_corpus.sh: lodestar_survey failed on the mutants (status $status)" >&2; exit 1; }
  python3 - "$work/mutant_survey.csv" <<'PY' | sort > "$work/mutant_survey"
import csv, sys
rows = csv.reader(open(sys.argv[1], newline='', encoding='utf-8', errors='surrogateescape'))
next(rows)
for row in rows:
    print(f"{row[0]}\t{row[1]}")
PY
  join -t $'\t' "$work/mutant_gnat" "$work/mutant_survey" | awk -F '\t' '
    { ok = ($3 == "ok" || $3 == "no_compilation_unit") }
    $2 != 0 { rejected++; if (ok) { wrong++; list[wrong] = $1 } }
    $2 == 0 { accepted++; if (ok) done++ }
    END {
      printf "lodestar_survey --ada 2022 on the mutants: GNAT-rejected %d, of those ok: %d; GNAT-accepted %d, of those ok: %d\n",
        rejected, wrong, accepted, done
      for (i = 1; i <= wrong; i++) print "  wrongly ok: " list[i]
    }'
fi
