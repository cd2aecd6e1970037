#!/usr/bin/env bash
# Builds the programs (Release, without tests or benchmarks) under
# build-package/ and makes the Debian package dist/gamelog_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --programs
scripts/install-deps.sh dpkg-dev file  # cpack's dpkg-shlibdeps, and what it asks of the programs
# Debian's build flags, with all of its hardening (fortify, stack protector, PIE, full RELRO with bind-now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
rm -rf build-package  # the flags are taken when the build folder is made
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DGAMELOG_BUILD_TESTS=OFF -DGAMELOG_BUILD_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" >/dev/null
cmake --build build-package --parallel "$(nproc)"
mkdir -p dist
(cd build-package && cpack -G DEB -B "$(pwd)/../dist" >/dev/null)
rm -rf dist/_CPack_Packages
ls dist/gamelog_*.deb
