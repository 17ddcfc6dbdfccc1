#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, then builds in Release and
# runs every test again (the optimiser meets the code the player gets), then
# runs each fuzzer of fuzz/ for 20 seconds over its seed corpus, and last the
# browser test of the web build (scripts/web-test.sh). Window tests
# run on a virtual X display with Mesa's software renderer; sound goes to SDL's
# dummy driver.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

run_tests() {
  local build="$1"
  local command=(ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)")
  if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${command[@]}"
  else
    echo "xvfb-run is missing: window tests will skip" >&2
    "${command[@]}"
  fi
}

scripts/build.sh asan
(
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}"
  run_tests build/asan
)

scripts/build.sh release
run_tests build/release

scripts/fuzz.sh 20

scripts/web-test.sh
