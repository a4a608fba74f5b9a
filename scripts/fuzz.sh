#!/usr/bin/env bash
# A short run of each fuzz harness over the table engine's readers
# (fuzz/run.sh), a minute or less in all; FUZZ_SECONDS per harness.
set -euo pipefail
cd "$(dirname "$0")/.."
exec fuzz/run.sh "${FUZZ_SECONDS:-8}"
