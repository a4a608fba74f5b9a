#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  qt6-base-dev qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2 fontconfig
  poppler-utils cups printer-driver-cups-pdf
  xvfb xauth
)
packages+=(clang libclang-rt-14-dev)  # the fuzz harnesses (fuzz/run.sh)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
