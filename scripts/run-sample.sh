#!/usr/bin/env bash
# Fresh machine to a running program: installs what is missing, builds, makes
# the sample data folder sample/ (once) and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${BUILD_DIR:-build}
# The data folder sample/datos; the button pictures go to sample/Ico, the
# first place the program looks for them (beside the data folder).
sample=${SAMPLE_DIR:-sample/datos}
if [ ! -f "$sample/DAZAZUD.DBF" ]; then
  "$build_dir/tools/mkdata" "$sample" --icons
fi
program=$(realpath "$build_dir/app/dazazud")
cd "$sample"
exec "$program"
