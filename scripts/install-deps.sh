#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, or the ones
# named as arguments, when any is missing.
set -euo pipefail

default_packages=(
  g++ cmake ninja-build pkg-config
  zlib1g-dev libzip-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev
  qt6-base-dev libdeflate-dev libexpat1-dev
  clang-14 libclang-rt-14-dev
  python3 python3-openpyxl python3-xlsxwriter libreoffice-calc-nogui util-linux poppler-utils
  dpkg-dev file desktop-file-utils librsvg2-bin
  xvfb xdotool x11-utils openbox appstream lintian groff-base man-db bash-completion
)
if [ $# -gt 0 ]; then packages=("$@"); else packages=("${default_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${missing[@]}"
