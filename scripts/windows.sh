#!/usr/bin/env bash
# Cross-builds gamelog.exe, gamelog-gui.exe and gamelog-sample.exe for 64-bit
# Windows under build-windows/ and packs dist/gamelog-<version>-windows-x64.zip:
# the programs, the DLLs they load (Qt's, its platform and style plugins,
# the compiler's runtime), a short README and the licence notices, text files
# with Windows' line ends. The same files go into the installer,
# dist/gamelog-<version>-setup.exe (packaging/windows/installer.nsi). The
# Windows libraries come from scripts/windows-deps.sh (built once, then reused).
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# Debian's source packages are fetched from the deb-src lines of this
# machine's own suite: added once when there are none.
add_source_lines() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then return; fi
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' "Suites: $suite $suite-updates" \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${as_root[@]}" tee /etc/apt/sources.list.d/gamelog-src.sources >/dev/null
  "${as_root[@]}" apt-get update -q
}

# The DLLs a program or DLL loads that are not Windows' own, found in the
# given folders, and theirs in turn.
dll_closure() {
  local -a todo=("$1") seen=()
  shift
  local -a folders=("$@")
  while [ ${#todo[@]} -gt 0 ]; do
    local file="${todo[0]}"
    todo=("${todo[@]:1}")
    local name
    while read -r name; do
      local found=""
      for dir in "${folders[@]}"; do
        if [ -f "$dir/$name" ]; then found="$dir/$name"; break; fi
      done
      [ -n "$found" ] || continue  # a system DLL
      local known=0
      for s in "${seen[@]+"${seen[@]}"}"; do [ "$s" = "$found" ] && known=1; done
      if [ $known -eq 0 ]; then
        seen+=("$found")
        todo+=("$found")
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done
  [ ${#seen[@]} -eq 0 ] || printf '%s\n' "${seen[@]}"
}

scripts/install-deps.sh mingw-w64 libz-mingw-w64-dev qt6-base-dev-tools cmake ninja-build pkg-config dpkg-dev zip librsvg2-bin icoutils nsis \
  yasm nasm autoconf automake libtool
add_source_lines
prefixes="$(scripts/windows-deps.sh)"
libraries="${prefixes%%:*}"
qt="${prefixes##*:}"

# The linker and strip date the programs' headers by it: the same sources, the same files.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct 2>/dev/null || echo 315532800)"
export SOURCE_DATE_EPOCH
export GAMELOG_WINDOWS_PREFIX="$libraries:$qt"
export PKG_CONFIG_LIBDIR="$libraries/lib/pkgconfig"
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$libraries;$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DGAMELOG_BUILD_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" >/dev/null
cmake --build build-windows --parallel "$(nproc)"

version="$(sed -n 's/^project(gamelog VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="gamelog-$version-windows-x64"
stage="build-windows/$name"
rm -rf "$stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/licenses"
cp build-windows/bin/gamelog.exe build-windows/bin/gamelog-gui.exe build-windows/bin/gamelog-sample.exe "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
runtime=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  /usr/x86_64-w64-mingw32/lib "$libraries/bin")
for binary in "$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll; do
  dll_closure "$binary" "${runtime[@]}"
done | sort -u | while read -r dll; do cp "$dll" "$stage/"; done
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll
# A text file as Windows' programs read it: lines ended by CR LF.
windows_text() { sed 's/\r*$/\r/' "$1" >"$2"; }

windows_text packaging/windows/README.txt "$stage/README.txt"
windows_text LICENSE "$stage/LICENSE.txt"  # the programs' own: MIT

# The licence of each piece shipped, as Debian records it for the source
# the piece was built from, and Qt's licence texts.
source_dir() { ls -d "${GAMELOG_CACHE:-$HOME/.cache/gamelog}/windows/src/$1-$(sed -n "s/^$1 //p" scripts/windows-sources.txt)" 2>/dev/null ||
  ls -d "${GAMELOG_CACHE:-$HOME/.cache/gamelog}/windows/src/$1"-[0-9]* | sort -V | tail -1; }
windows_text "$(source_dir qt6-base)/debian/copyright" "$stage/licenses/Qt.txt"
for licence in LGPL-3.0-only GPL-3.0-only; do
  windows_text "$(source_dir qt6-base)/LICENSES/$licence.txt" "$stage/licenses/$licence.txt"
done
windows_text "$(source_dir libzip)/debian/copyright" "$stage/licenses/libzip.txt"
windows_text "$(source_dir pugixml)/debian/copyright" "$stage/licenses/pugixml.txt"
windows_text "$(source_dir libdeflate)/debian/copyright" "$stage/licenses/libdeflate.txt"
windows_text "$(source_dir libisal)/debian/copyright" "$stage/licenses/isa-l.txt"
windows_text "$(source_dir utf8proc)/debian/copyright" "$stage/licenses/utf8proc.txt"
windows_text /usr/share/doc/libz-mingw-w64/copyright "$stage/licenses/zlib.txt"
windows_text /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64-winpthreads.txt"
windows_text /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$stage/licenses/gcc-runtime.txt"

# The same files give the same zip: every entry dated at the last commit,
# in name order, without the extra fields of this file system.
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
mkdir -p dist
rm -f "dist/$name.zip"
(cd build-windows && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "../dist/$name.zip")
echo "dist/$name.zip: $(du -h "dist/$name.zip" | cut -f1)"

# The installer: what it installs and removes, file by file, from the stage.
lists="build-windows/installer"
rm -rf "$lists" && mkdir -p "$lists"
(
  cd "$stage"
  find . -type d | sort | while read -r dir; do
    echo "SetOutPath \"\$INSTDIR${dir#.}\"" | tr / '\\'
    find "$dir" -maxdepth 1 -type f | sort | while read -r file; do echo "File \"$PWD/${file#./}\""; done
  done
) >"$lists/files.nsh"
(
  cd "$stage"
  find . -type f | sort | while read -r file; do echo "Delete \"\$INSTDIR\\${file#./}\"" | tr / '\\'; done
  find . -mindepth 1 -type d | sort -r | while read -r dir; do echo "RMDir \"\$INSTDIR\\${dir#./}\"" | tr / '\\'; done
) >"$lists/unfiles.nsh"
setup="dist/gamelog-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DFILES="$PWD/$lists/files.nsh" -DUNFILES="$PWD/$lists/unfiles.nsh" \
  -DICON="$PWD/build-windows/windows/gamelog.ico" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$PWD/$setup" \
  packaging/windows/installer.nsi
echo "$setup: $(du -h "$setup" | cut -f1)"
