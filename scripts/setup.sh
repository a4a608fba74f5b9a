#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and
# generates the Spanish locale of the clerks' machines (es_ES.UTF-8), in which
# the tests of the program's windows run a second time.
# Safe to run again: only missing packages are installed, and the locale is
# generated only when it is missing.
set -euo pipefail

packages=(
  build-essential cmake libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  qt6-base-dev qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2 fontconfig
  poppler-utils cups printer-driver-cups-pdf
  xvfb xauth locales
)
packages+=(clang libclang-rt-14-dev)  # the fuzz harnesses (fuzz/run.sh)
locale_name=es_ES.UTF-8

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# locale -a writes "es_ES.utf8"; locale-gen makes what /etc/locale.gen lists.
if ! locale -a 2>/dev/null | grep -qix "${locale_name%.UTF-8}.utf-\?8"; then
  echo "Generating the locale $locale_name"
  if grep -q "^# *$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *\($locale_name UTF-8\)/\1/" /etc/locale.gen
  elif ! grep -q "^$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$locale_name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
