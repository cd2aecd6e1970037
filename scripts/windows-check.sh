#!/usr/bin/env bash
# The Windows build (scripts/windows.sh) checked under Wine, headless: the
# unit suites; the command line's workflow from the zip, compared with the
# Linux build's output (scripts/build.sh), and the programs' files as Windows
# reads them; the installer, installed and uninstalled; the window started on
# a season, its picture read back.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wine wine64 xvfb xauth xdotool openbox tesseract-ocr tesseract-ocr-eng imagemagick mingw-w64 unzip python3
[ -x build/bin/gamelog ] || scripts/build.sh
zip="$(ls dist/gamelog-*-windows-x64.zip)"

work="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

# step NAME SECONDS COMMAND...: a step that hangs (Wine, the X server) fails
# by its name when its time is up.
step() {
  local name="$1" limit="$2"
  shift 2
  echo "== $name (at most ${limit} s)"
  local status=0
  timeout -k 10 "$limit" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "windows-check: the step \"$name\" did not finish within ${limit} s" >&2
  fi
  return "$status"
}

step "Wine's first start" 300 sh -c 'wineboot --init >/dev/null 2>&1'
step "the unit suites under Wine" 600 ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)"

unzip -q "$zip" -d "$work/unzipped"
programs="$(ls -d "$work"/unzipped/gamelog-*-windows-x64)"
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/hold_file.exe" tests/windows/hold_file.c
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/file_properties.exe" tests/windows/file_properties.c -lversion
step "the command line from $zip" 600 \
  python3 tests/windows/check_windows.py "$programs" build/bin "$work/runs" "$work/hold_file.exe" "$work/file_properties.exe"

step "the installer" 300 python3 tests/windows/check_installer.py "$(ls dist/gamelog-*-setup.exe)" build/bin "$work/installer"

build/bin/gamelog-sample "$work/season" --teams 6 >/dev/null
first="$(build/bin/gamelog roster "$work/season" 1 | head -1 | sed 's/ #.*//')"
step "the window at an X server" 300 \
  tests/x_server.sh 1280x1024 python3 tests/windows/check_window.py "$programs" "$work/season" "$first" "$work"
