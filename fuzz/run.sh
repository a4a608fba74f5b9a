#!/usr/bin/env bash
# Builds the fuzz harnesses (clang++, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) apart from the main build and runs each over
# its seed corpus for a while.
#
#   fuzz/run.sh [seconds per harness, default 10] [harness ...]
#   fuzz/run.sh seeds      writes the seed corpora in fuzz/corpus again
#
# Harnesses: dbf cdx ntx mem key_expression (all by default). Inputs found
# on the way go to $FUZZ_BUILD_DIR/corpus/<harness>; an input that crashes,
# trips a sanitizer or hangs is kept in $FUZZ_BUILD_DIR/crashes/ and makes
# the script fail, with the harness's report. FUZZ_SEED fixes libFuzzer's
# random seed (0, the default, takes a new one each run). FUZZ_RUNS, when
# set, bounds each harness by a count of inputs in place of the seconds, so
# that a run with a fixed seed tries the same inputs on any machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
all=(dbf cdx ntx mem key_expression)

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-6}" >/dev/null

if [ "${1:-}" = seeds ]; then
  rm -rf fuzz/corpus
  "$build/make_seeds" fuzz/corpus
  exit 0
fi

seconds=${1:-10}
[ $# -gt 0 ] && shift
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${all[@]}")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/crashes"
if [ -n "${FUZZ_RUNS:-}" ]; then
  bound=(-runs="$FUZZ_RUNS"); spent="$FUZZ_RUNS inputs"
else
  bound=(-max_total_time="$seconds"); spent="$seconds s"
fi
failed=0
for h in "${harnesses[@]}"; do
  mkdir -p "$build/corpus/$h"
  log="$build/fuzz_$h.log"
  if "$build/fuzz_$h" "${bound[@]}" -seed="${FUZZ_SEED:-0}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/crashes/$h-" "$build/corpus/$h" "fuzz/corpus/$h" >"$log" 2>&1; then
    echo "fuzz $h: $(grep -o 'Done [0-9]* runs' "$log" | tail -1) ($spent), no fault"
  else
    echo "fuzz $h: FAULT (input kept in $build/crashes/):"
    tail -40 "$log"
    failed=1
  fi
done
exit $failed
