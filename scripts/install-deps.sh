#!/usr/bin/env bash
# Installs the Debian packages that are missing of a set:
#   install-deps.sh             what the build and the whole test suite need
#   install-deps.sh --programs  what building and running the programs needs, no more
#   install-deps.sh PACKAGE...  those packages
set -euo pipefail

programs=(
  g++ cmake ninja-build pkg-config
  zlib1g-dev libzip-dev libpugixml-dev libdeflate-dev libisal-dev libutf8proc-dev
  qt6-base-dev qt6-qpa-plugins librsvg2-bin xdg-utils
)
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev libexpat1-dev
  clang-14 libclang-rt-14-dev
  python3 python3-openpyxl python3-xlsxwriter libreoffice-calc-nogui util-linux poppler-utils
  dpkg-dev file desktop-file-utils
  xvfb xdotool x11-utils openbox appstream lintian groff-base man-db bash-completion acl chromium
)
if [ $# -eq 0 ]; then
  packages=("${programs[@]}" "${tests[@]}")
elif [ "$1" = --programs ]; then
  packages=("${programs[@]}")
else
  packages=("$@")
fi

# The browser tests' npm packages, as tests/site/package-lock.json pins them
# (with Debian's Node.js where the machine has none).
browser_test_packages() {
  if ! command -v npm >/dev/null; then
    "$0" nodejs npm
  fi
  local site
  site="$(dirname "$0")/../tests/site"
  if ! cmp -s "$site/package-lock.json" "$site/node_modules/.gamelog-lock"; then
    timeout 600 npm ci --prefix "$site" --no-audit --no-fund --loglevel=error
    cp "$site/package-lock.json" "$site/node_modules/.gamelog-lock"
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if [ $# -eq 0 ]; then browser_test_packages; fi
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${missing[@]}"
if [ $# -eq 0 ]; then browser_test_packages; fi
