#!/usr/bin/env bash
# A short run of each fuzz harness over the table engine's readers
# (fuzz/run.sh), a minute or less in all: FUZZ_RUNS inputs per harness from
# a fixed seed (FUZZ_SEED), so that a run tries the same inputs on every
# machine and a fault it finds shows on every run until it is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SEED=${FUZZ_SEED:-1} FUZZ_RUNS=${FUZZ_RUNS:-30000} exec fuzz/run.sh
