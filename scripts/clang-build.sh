#!/usr/bin/env bash
# Configures and builds, under build-asan/, the one clang build that both the
# sanitizer suite and the fuzzers use: AddressSanitizer and
# UndefinedBehaviorSanitizer on everything, libFuzzer's coverage too, the
# test suite and the fuzz targets (optimised as the sanitizers advise, with
# debug information for their reports).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAMELOG_FUZZ=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${GAMELOG_WERROR:-OFF}" -DGAMELOG_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$(nproc)"
