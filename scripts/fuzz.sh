#!/usr/bin/env bash
# Builds the fuzz flavour (clang, libFuzzer, ASan, UBSan) and runs every
# harness of fuzz/ for SECONDS each (60 unless given) over a working copy of its
# seed corpus in build/fuzz/corpus/ (the seeds in fuzz/corpus/ are never
# written to). Stops with exit status 1 at the first crash, leak, time-out or
# out-of-memory and prints the input that caused it.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     e.g. scripts/fuzz.sh 300 fuzz_tables
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [HARNESS...]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
scripts/build.sh fuzz

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do
    harnesses+=("$(basename "$source" .cpp)")
  done
fi

work="build/fuzz"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for harness in "${harnesses[@]}"; do
  program="$work/fuzz/$harness"
  seeds="fuzz/corpus/${harness#fuzz_}"
  corpus="$work/corpus/$harness"
  crashes="$work/crashes/$harness"
  log="$work/logs/$harness.log"
  if [ ! -x "$program" ]; then
    echo "no such harness: $harness" >&2
    exit 2
  fi
  mkdir -p "$corpus" "$crashes" "$(dirname "$log")"
  if [ -d "$seeds" ]; then
    cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  fi
  status=0
  "$program" "$corpus" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$crashes/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$harness: FAILED (exit status $status); log $log" >&2
    grep -E "^==[0-9]+==ERROR|runtime error|SUMMARY|ALARM|out-of-memory" "$log" | head -5 >&2 || true
    reproducer="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)"
    if [ -n "$reproducer" ]; then
      echo "reproducer: $reproducer   (run: $program $reproducer)" >&2
    fi
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  coverage="$(grep -Eo 'cov: [0-9]+' "$log" | tail -1 || true)"
  echo "$harness: ${seconds}s, ${runs:-?} runs, ${coverage:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs, no crash"
done
