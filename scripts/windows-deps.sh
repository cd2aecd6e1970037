#!/usr/bin/env bash
# Builds, once, the Windows (x86_64, mingw-w64) libraries gamelog links:
# libdeflate, ISA-L, pugixml, libzip, utf8proc and GoogleTest static, Qt's Core, Gui and Widgets shared,
# each from Debian's own source package. They go into a cache outside the
# checkout (GAMELOG_CACHE, default ~/.cache/gamelog), in folders named by the
# package's pinned version (scripts/windows-sources.txt) and a digest of the recipe and the compiler, so a later
# build on this machine reuses them and a changed recipe makes new ones.
# A folder appears only when its build has finished.
# Prints the two prefixes, libraries then Qt, separated by a colon.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$here/../cmake/mingw-w64.cmake"
cache="${GAMELOG_CACHE:-$HOME/.cache/gamelog}/windows"
jobs="$(nproc)"
mkdir -p "$cache/src"

compiler="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"

# The source package's version as scripts/windows-sources.txt pins it.
pinned_version() {
  sed -n "s/^$1 //p" "$here/windows-sources.txt"
}

# The source package's newest version in the deb-src lines of this machine's suite.
archive_version() {
  apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# Unpacks a source package (Debian's patches applied) under the cache once,
# at its pinned version (the archive's own where that has gone and the cache
# lacks it); prints its folder.
unpacked_source() {
  local package="$1" version
  version="$(pinned_version "$package")"
  [ -n "$version" ] || { echo "windows-deps.sh: $package has no version in windows-sources.txt" >&2; exit 1; }
  local dir="$cache/src/$package-$version"
  if [ ! -d "$dir" ]; then
    if ! apt-cache showsrc "$package" | grep -qx "Version: $version"; then
      echo "windows-deps.sh: the archive no longer has $package $version; building $package $(archive_version "$package") (update windows-sources.txt)" >&2
      version="$(archive_version "$package")"
      dir="$cache/src/$package-$version"
    fi
  fi
  if [ ! -d "$dir" ]; then
    local work="$cache/src/.get-$package.$$"
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get source -q "$package=$version" >&2)
    mv "$work/$(cd "$work" && find . -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
    rm -rf "$work"
  fi
  echo "$dir"
}

# The key of a build: what it is built from and how.
key_of() {
  printf '%s\n' "$compiler" "$@" "$(declare -f "${FUNCNAME[1]}" cmake_static)" | sha256sum | cut -c1-12
}

cmake_static() {
  local src="$1" prefix="$2"; shift 2
  local build="$prefix.build"
  rm -rf "$build"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$build" --parallel "$jobs" >&2
  cmake --install "$build" >&2
  rm -rf "$build"
}

build_libraries() {
  local deflate isal pugixml libzip googletest utf8proc
  deflate="$(unpacked_source libdeflate)"
  isal="$(unpacked_source libisal)"
  pugixml="$(unpacked_source pugixml)"
  libzip="$(unpacked_source libzip)"
  googletest="$(unpacked_source googletest)"
  utf8proc="$(unpacked_source utf8proc)"
  local prefix="$cache/libs-$(basename "$deflate")-$(basename "$isal")-$(basename "$pugixml")-$(basename "$libzip")-$(basename "$googletest")-$(basename "$utf8proc")-$(key_of)"
  if [ ! -d "$prefix" ]; then
    local partial="$prefix.partial"
    rm -rf "$partial" && mkdir -p "$partial/lib/pkgconfig" "$partial/include"
    # For a mingw target its Makefile names the static library libdeflatestatic.lib.
    make -C "$deflate" -j"$jobs" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
      libdeflatestatic.lib >&2
    cp "$deflate/libdeflatestatic.lib" "$partial/lib/libdeflate.a"
    cp "$deflate/libdeflate.h" "$partial/include/"
    make -C "$deflate" clean >&2
    printf '%s\n' "prefix=$prefix" 'Name: libdeflate' 'Description: DEFLATE, zlib and gzip' \
      "Version: ${deflate##*-}" 'Libs: -L${prefix}/lib -ldeflate' 'Cflags: -I${prefix}/include' \
      > "$partial/lib/pkgconfig/libdeflate.pc"
    # ISA-L's igzip, by its autotools in a copy of the source; for Windows
    # its assembly is built by yasm (configure asks for it there).
    rm -rf "$partial.isal" && cp -r "$isal" "$partial.isal"
    (cd "$partial.isal" && ./autogen.sh && ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
      --prefix="$partial" --enable-static --disable-shared && make -j"$jobs" && make install) >&2
    rm -rf "$partial.isal"
    cmake_static "$pugixml" "$partial" -DPUGIXML_BUILD_TESTS=OFF
    cmake_static "$libzip" "$partial" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
      -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
      -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
      -DBUILD_DOC=OFF
    cmake_static "$utf8proc" "$partial" -DUTF8PROC_ENABLE_TESTING=OFF
    # For the tests that run under Wine.
    cmake_static "$googletest" "$partial" -Dgtest_disable_pthreads=OFF
    # The pkg-config files name the folder they were installed to.
    sed -i "s|$partial|$prefix|g" "$partial"/lib/pkgconfig/*.pc
    mv "$partial" "$prefix"
  fi
  echo "$prefix"
}

# Qt's Core, Gui and Widgets and the Windows platform and style plugins, as
# DLLs; the host tools (moc, uic, rcc) are Debian's own of the same version.
build_qt() {
  local src
  src="$(unpacked_source qt6-base)"
  local options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # Debian's repacked source leaves out the tablet library this needs.
    -DFEATURE_tabletevent=OFF
  )
  local prefix="$cache/qt-$(basename "$src")-$(key_of "${options[@]}")"
  if [ ! -d "$prefix" ]; then
    local partial="$prefix.partial" build="$prefix.build"
    rm -rf "$partial" "$build"
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
    cmake --build "$build" --parallel "$jobs" >&2
    DESTDIR="$partial.root" cmake --install "$build" >&2
    mv "$partial.root$prefix" "$prefix"
    rm -rf "$partial.root" "$build"
  fi
  echo "$prefix"
}

libraries="$(build_libraries)"
qt="$(build_qt)"
echo "$libraries:$qt"
