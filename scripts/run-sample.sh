#!/usr/bin/env bash
# Fresh machine to a running program: installs what is missing, builds, makes
# the sample data folder sample/ (once) and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}
sample=${SAMPLE_DIR:-sample}
if [ ! -f "$sample/DAZAZUD.DBF" ]; then
  "$build_dir/tools/mkdata" "$sample"
fi
cd "$sample"
exec "../$build_dir/app/dazazud"
