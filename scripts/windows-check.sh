#!/usr/bin/env bash
# The Windows build (scripts/windows.sh) checked under Wine, headless: the
# unit suites; the command line's workflow from the zip, compared with the
# Linux build's output (scripts/build.sh), and the programs' files as Windows
# reads them; the installer, installed and uninstalled; the window started on
# a season, its picture read back.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh wine wine64 xvfb xauth tesseract-ocr tesseract-ocr-eng imagemagick mingw-w64 unzip python3
[ -x build/bin/gamelog ] || scripts/build.sh
zip="$(ls dist/gamelog-*-windows-x64.zip)"

work="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
wineboot --init >/dev/null 2>&1

echo "== the unit suites under Wine"
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)"

echo "== the command line from $zip"
unzip -q "$zip" -d "$work/unzipped"
programs="$(ls -d "$work"/unzipped/gamelog-*-windows-x64)"
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/hold_file.exe" tests/windows/hold_file.c
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$work/file_properties.exe" tests/windows/file_properties.c -lversion
python3 tests/windows/check_windows.py "$programs" build/bin "$work/runs" "$work/hold_file.exe" "$work/file_properties.exe"

echo "== the installer"
python3 tests/windows/check_installer.py "$(ls dist/gamelog-*-setup.exe)" build/bin "$work/installer"

echo "== the window"
build/bin/gamelog-sample "$work/season" --teams 6 >/dev/null
first="$(build/bin/gamelog roster "$work/season" 1 | head -1 | sed 's/ #.*//')"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 tests/windows/check_window.py "$programs" "$work/season" "$first" "$work"
