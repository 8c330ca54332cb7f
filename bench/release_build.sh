# Sourced by the comparison scripts in bench/ (with ROOT set to the project's root).
#
#   release_build SCRIPT BUILD_DIR TARGET...
#
# A Release build of TARGET... in BUILD_DIR, configured there once; its output goes to a log
# in BUILD_DIR, which is shown when the build fails, and SCRIPT then ends with status 1.
release_build() {
  local script=$1 build=$2
  shift 2
  local log
  log="$build/$(basename "$script" .sh | tr _ -)-build.log"
  mkdir -p "$build"
  if ! { [[ -f "$build/CMakeCache.txt" ]] ||
         cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLODESTAR_TESTS=OFF; } >"$log" 2>&1 ||
     ! cmake --build "$build" --target "$@" -j8 >>"$log" 2>&1; then
    cat "$log" >&2
    echo "$script: the build failed" >&2
    exit 1
  fi
}
