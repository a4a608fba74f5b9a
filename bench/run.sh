#!/usr/bin/env bash
# Builds the benchmarks (optimised, in their own build folder) and runs them
# on a folder of about 1,000,000 order lines (DZ_BENCH_DATA, or a temporary
# folder made for the run), printing each benchmark and then the ratios
# against SQLite and the plain read. Arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target table_bench
exec "$build_dir/bench/table_bench" "$@"
