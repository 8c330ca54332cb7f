#!/usr/bin/env bash
# Runs each fuzz target for a while on a scratch copy of its seed corpus.
#   fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
# The seeds are the files under fuzz/corpus/<target>/ and the inputs the golden tests use
# (the examples and the Ada sources of the tests for analyzer_fuzz, the later revisions'
# fixtures for modern_fuzz, each behind a revision byte for every revision, the answer files
# of the estimator transcripts for estimator_fuzz). Nothing is written into the repository: the
# corpus grows in a temporary folder that is removed afterwards. A crashing input is kept
# in ARTIFACTS (default: the build dir's fuzz-artifacts/) and the script fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}"
seconds="${2:-60}"
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(analyzer_fuzz modern_fuzz estimator_fuzz)
artifacts="${ARTIFACTS:-$build/fuzz-artifacts}"
mkdir -p "$artifacts"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/lodestar-corpus-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# seeds TARGET DIR: copies the seed files of TARGET into DIR.
seeds() {
  local target="$1" dir="$2"
  mkdir -p "$dir"
  if [ -d "$root/fuzz/corpus/$target" ]; then
    cp "$root/fuzz/corpus/$target"/* "$dir"/ 2>/dev/null || true
  fi
  local n=0 f
  case "$target" in
    analyzer_fuzz)
      while IFS= read -r -d '' f; do
        n=$((n + 1)); cp "$f" "$dir/seed-$n-$(basename "$f")"
      done < <(find "$root/examples" "$root/tests/analyzer" "$root/analyzer/parser/testdata" \
                    "$root/analyzer/scanner/testdata" -type f -iname '*.ada' -size -64k -print0 2>/dev/null)
      ;;
    modern_fuzz)
      # The first byte selects the revision: 0, 1, 2 and 3 for 95, 2005, 2012 and 2022.
      while IFS= read -r -d '' f; do
        for r in 0 1 2 3; do
          n=$((n + 1)); { printf "\\$(printf '%03o' "$r")"; cat "$f"; } > "$dir/seed-$n-$r-$(basename "$f")"
        done
      done < <(find "$root/tests/modern" -type f \( -name '*.adb' -o -name '*.ads' \) -size -64k -print0 2>/dev/null)
      ;;
    estimator_fuzz)
      while IFS= read -r -d '' f; do
        n=$((n + 1)); cp "$f" "$dir/seed-$n-$(basename "$f")"
      done < <(find "$root/tests/estimator" -type f -name '*.in' -size -64k -print0 2>/dev/null)
      ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  binary="$build/fuzz/$target"
  [ -x "$binary" ] || { echo "fuzz: $binary is not built" >&2; exit 1; }
  corpus="$scratch/$target"
  seeds "$target" "$corpus"
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  echo "fuzz: $target for ${seconds}s on $(ls "$corpus" | wc -l) seeds"
  # -timeout: no single input may take 10 s; -rss_limit_mb: a run needs a few MB, so 2 GB
  # means a leak or a runaway allocation; -max_len: enough for inputs past every limit.
  if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
       UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
       "$binary" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" 2>"$scratch/$target.log"; then
    status=1
    echo "fuzz: $target FAILED; the input is in $artifacts" >&2
    tail -n 60 "$scratch/$target.log" >&2
  else
    grep -E '^stat::number_of_executed_units|^Done ' "$scratch/$target.log" || true
  fi
done
exit $status
