#!/bin/bash
# Whole-corpus check of the Ada 95/2005/2012/2022 recogniser against GNAT's syntax check,
# over the Ada sources Debian ships: the GNAT runtime and a dozen library -dev packages.
#
#   bench/ada_corpus.sh CHECK_TOOL [WORK_DIR]
#
# CHECK_TOOL is the built modern_check (build/default/analyzer/modern/modern_check).
# WORK_DIR keeps the file list and GNAT's verdicts between runs (default: a fresh
# temporary directory, removed at the end); GNAT's verdicts are reused when present.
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
