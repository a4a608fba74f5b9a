#!/usr/bin/env bash
# A short run of each fuzz harness over the table engine's readers
# (fuzz/run.sh), a minute or less in all; FUZZ_SECONDS per harness. The
# seed is fixed (FUZZ_SEED) so that a run goes the same way on every machine.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SEED=${FUZZ_SEED:-1} exec fuzz/run.sh "${FUZZ_SECONDS:-8}"
